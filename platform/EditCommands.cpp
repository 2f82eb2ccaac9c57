#include "EditCommands.h"

#include "Guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

namespace platform {

EditCommands::EditCommands(Actions actions, QObject* parent)
    : QObject(parent)
    , actions_(actions)
{
    const auto bind = [this](QAction* action, void (*command)(QLineEdit*)) {
        if (action)
            connectGuarded(action, &QAction::triggered, this, [this, action, command](bool) { run(action, command); });
    };
    bind(actions_.cut, [](QLineEdit* f) { f->cut(); });
    bind(actions_.copy, [](QLineEdit* f) { f->copy(); });
    bind(actions_.paste, [](QLineEdit* f) { f->paste(); });
    // Runs only with a selection, which del() removes.
    bind(actions_.clear, [](QLineEdit* f) { f->del(); });
    bind(actions_.selectAll, [](QLineEdit* f) { f->selectAll(); });

    connectGuarded(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    connectGuarded(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { update(); });
    update();
    follow(QApplication::focusWidget());
}

void EditCommands::follow(QWidget* focused)
{
    // Opening a menu, or leaving the application, leaves the field the
    // commands are meant for where it was.
    if (!focused || qobject_cast<QMenu*>(focused) || qobject_cast<QMenuBar*>(focused)) {
        refresh();
        return;
    }
    QLineEdit* field = qobject_cast<QLineEdit*>(focused);
    if (field != field_.data()) {
        disconnect(selectionConnection_);
        disconnect(textConnection_);
        if (field_)
            field_->removeEventFilter(this);
        field_ = field;
        if (field) {
            field->installEventFilter(this);
            selectionConnection_ = connectGuarded(field, &QLineEdit::selectionChanged, this, [this] { refresh(); });
            textConnection_ = connectGuarded(field, &QLineEdit::textChanged, this, [this](const QString&) { refresh(); });
        }
    }
    refresh();
}

bool EditCommands::eventFilter(QObject* watched, QEvent* event)
{
    // A field drops its selection when it loses the focus, except to a popup:
    // the menu bar taking the keyboard (Alt, or a menu's access key) is a
    // menu opening as much as a click on it is, and Escape gives the focus
    // back to the field as it was.
    if (event->type() == QEvent::FocusOut && watched == field_.data()
        && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &toMenu);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void EditCommands::update()
{
    // Asking another program for the clipboard is a round trip: done when it
    // changes and when a menu opens, not on every keystroke.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    clipboardHasText_ = data && data->hasText();
    refresh();
}

QLineEdit* EditCommands::field() const
{
    // Past its own destructor, a dying field is a plain widget to this cast.
    return qobject_cast<QLineEdit*>(field_.data());
}

void EditCommands::refresh()
{
    const QLineEdit* f = field();
    const bool writable = f && !f->isReadOnly();
    const bool selection = f && f->hasSelectedText();
    const auto set = [](QAction* action, bool enabled) {
        if (action)
            action->setEnabled(enabled);
    };
    set(actions_.cut, writable && selection);
    set(actions_.copy, selection);
    set(actions_.paste, writable && clipboardHasText_);
    set(actions_.clear, writable && selection);
    set(actions_.selectAll, f && !f->text().isEmpty() && f->selectedText() != f->text());
}

void EditCommands::run(QAction* action, void (*command)(QLineEdit*))
{
    // The field may have changed since the items were last enabled.
    refresh();
    if (QLineEdit* f = field(); f && action->isEnabled())
        command(f);
    refresh();
}

} // namespace platform
