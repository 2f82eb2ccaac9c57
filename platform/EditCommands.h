#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QLineEdit;
class QWidget;

namespace platform {

// The standard editing commands (cut, copy, paste, clear, select all) carried
// out on the focused text field. Each command's action is enabled only while
// the field can carry it out, kept current as focus, text, selection and
// clipboard change, so that keyboard shortcuts follow the same rule as the
// menu.
class EditCommands : public QObject {
    Q_OBJECT

public:
    struct Actions {
        QAction* cut = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* clear = nullptr;
        QAction* selectAll = nullptr;
    };

    EditCommands(Actions actions, QObject* parent = nullptr);

    // Recomputes which commands can act now, for what signals do not tell
    // (a field made read-only, say); call when a menu is about to show.
    void update();

protected:
    // Keeps the followed field's selection while the menu bar has the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    // Recomputes from the field and the clipboard state last seen.
    void refresh();
    void run(QAction* action, void (*command)(QLineEdit*));
    // The followed field; none once its destruction has begun (a field that
    // had focus gives it up from inside its destructor).
    QLineEdit* field() const;

    Actions actions_;
    QPointer<QWidget> field_;
    bool clipboardHasText_ = false;
    QMetaObject::Connection selectionConnection_;
    QMetaObject::Connection textConnection_;
};

} // namespace platform
