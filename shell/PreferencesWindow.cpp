/*
 * A Preferences sheet that is built anew for each showing. instance() creates it through
 * SingleInstance, and the constructor fixes the frame and places the two preference containers and
 * OK. showModalWithin() reparents the sheet onto a window and opens it modal to that window. Every
 * way out (OK, Escape through reject(), or a close from the window manager) goes through close().
 * closeEvent then accepts and forgets the instance, and WA_DeleteOnClose deletes the widget.
 * Children are looked up by object name, so the names set in CreateControls must match the names
 * used in the accessors.
 */
#include "PreferencesWindow.h"

#include "CheckForUpdateContainerControl.h"
#include "ResetPreferencesContainerControl.h"

#include "platform/Guard.h"
#include "platform/Localization.h"
#include "platform/SingleInstance.h"
#include "platform/TextSize.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

// A title and no buttons: the window manager is told there is no close box.
constexpr Qt::WindowFlags kSheetFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

} // namespace

PreferencesWindow* PreferencesWindow::instance()
{
    return platform::SingleInstance<PreferencesWindow>::instance([] { return new PreferencesWindow(); });
}

PreferencesWindow::PreferencesWindow()
    : QDialog(nullptr, kSheetFlags)
{
    Layout();
    CreateControls();
}

PreferencesWindow::~PreferencesWindow() = default;

void PreferencesWindow::Layout()
{
    setObjectName(QStringLiteral("PreferencesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The children sit at absolute positions inside this 320 by 120 frame; for example, OK spans x
    // 260 to 310 and y 90 to 110.
    setFixedSize(320, 120);
    setWindowTitle(QString());
}

void PreferencesWindow::CreateControls()
{
    auto* update = new CheckForUpdateContainerControl(this);
    update->setObjectName(QStringLiteral("MainCheckForUpdateContainerControl"));
    update->setGeometry(10, 10, 300, 30);

    auto* reset = new ResetPreferencesContainerControl(this);
    reset->setObjectName(QStringLiteral("MainResetPreferencesContainerControl"));
    reset->setGeometry(10, 50, 300, 30);

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OKPushButton"));
    platform::setTextSize(ok, 12);
    ok->setText(OKPushButtonCaption());
    ok->setGeometry(260, 90, 50, 20);
    // As the default button, OK is also triggered by Enter.
    ok->setDefault(true);
    platform::connectGuarded(ok, &QPushButton::clicked, this, [this, ok](bool) { OKPushButton_Action(ok); });

    // Tab order follows the top-to-bottom placement: the update box, then the reset box, then OK.
    setTabOrder(update, reset);
    setTabOrder(reset, ok);
}

QString PreferencesWindow::OKPushButtonCaption()
{
    return platform::localizedString("PreferencesWindow.OKPushButtonCaption", QStringLiteral("&OK"));
}

CheckForUpdateContainerControl* PreferencesWindow::MainCheckForUpdateContainerControl() const
{
    return findChild<CheckForUpdateContainerControl*>(QStringLiteral("MainCheckForUpdateContainerControl"));
}

ResetPreferencesContainerControl* PreferencesWindow::MainResetPreferencesContainerControl() const
{
    return findChild<ResetPreferencesContainerControl*>(QStringLiteral("MainResetPreferencesContainerControl"));
}

QPushButton* PreferencesWindow::OKPushButton() const
{
    return findChild<QPushButton*>(QStringLiteral("OKPushButton"));
}

void PreferencesWindow::OKPushButton_Action(QPushButton*)
{
    close();
}

void PreferencesWindow::showModalWithin(QWidget* parent)
{
    // The sheet is reparented only when the parent differs. Passing the flags to setParent keeps
    // it a titled, buttonless window rather than turning it into a plain child widget.
    if (parentWidget() != platform::checkNotNil(parent))
        setParent(parent, kSheetFlags);
    setWindowModality(Qt::WindowModal);
    open();
}

void PreferencesWindow::reject()
{
    OKPushButton_Action(OKPushButton());
}

void PreferencesWindow::closeEvent(QCloseEvent* event)
{
    // Every close is OK's: the boxes have taken effect already, so there is
    // nothing to keep or undo.
    event->accept();
    // Closed is gone: the next showing builds a new sheet.
    platform::SingleInstance<PreferencesWindow>::forget(this);
}
