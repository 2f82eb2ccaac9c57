/*
 * Carries out the application object's launch, quit, system requests, error reports and menu
 * commands. Launch loads the preferences before starting the update check, then creates and shows
 * the main window. Quitting sets quitRequested_ and closes that window, and the launch tests that
 * flag so that a quit arriving while it runs keeps the window hidden. Menu items reach their
 * handlers by name through handleMenuItem, and the four Help commands each open a page under the
 * services' websiteAddress. displayMessage moves itself onto the object's own thread, so the
 * update check's thread can call it.
 */
#include "App.h"

#include "AboutWindow.h"
#include "CheckForUpdateModule.h"
#include "Menu.h"
#include "PreferencesModule.h"
#include "PreferencesWindow.h"
#include "UnhandledExceptionReport.h"

#include "lookup/MainWindow.h"
#include "platform/Desktop.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

// The path is appended with no separator, so a page path must begin with '/'; the default empty
// path opens websiteAddress itself.
void showWebsitePage(const QString& path)
{
    const platform::Services& services = platform::services();
    platform::checkNotNil(services.desktop)->openAddress(services.websiteAddress + path);
}

App::App() = default;

App::~App()
{
    // The update check reports to the registered object; it must not outlive it.
    if (instance() == this)
        CheckForUpdateModule::stopCheckForUpdate();
}

App* App::instance()
{
    return platform::SingleInstance<App>::existing();
}

void App::registerInstance(App* app)
{
    platform::SingleInstance<App>::hold(app);
}

void App::Event_Open()
{
    // checkForUpdate reads PreferencesModule::checkForUpdate_, so the preferences are loaded
    // before it runs.
    PreferencesModule::loadPreferences();
    // A message box at launch lets a quit request in; the quit then stands.
    if (quitRequested_)
        return;
    CheckForUpdateModule::checkForUpdate();
    MainWindow* window = platform::checkNotNil(MainWindow::instance());
    if (platform::Desktop* desktop = platform::services().desktop)
        desktop->setMainWindow(window);
    // Tested again because a quit may have been handled since the first test; quitApplication
    // closed the window, and showing it now would bring it back.
    if (!quitRequested_)
        window->show();
}

void App::Event_Close()
{
    PreferencesModule::savePreferences();
}

bool App::Event_HandleAppleEvent(const QString& eventClass, const QString& eventId)
{
    // Only class "aevt" with id "quit" is taken; false leaves every other event to the caller.
    if (eventClass != QLatin1String("aevt"))
        return false;
    if (eventId != QLatin1String("quit"))
        return false;
    quitApplication();
    return true;
}

bool App::Event_UnhandledException(const platform::RuntimeException* exception)
{
    displayMessage(unhandledExceptionReport(exception));
    return true;
}

bool App::HelpDocumentation_Action()
{
    showWebsitePage(QStringLiteral("/contentsgrid.php"));
    return true;
}

bool App::AppleAbout_Action()
{
    AboutWindow* about = platform::checkNotNil(AboutWindow::instance());
    about->show();
    // Raising as well as showing brings an About window that is already open above the others.
    about->raise();
    // It takes the keys, so that Escape reaches it.
    about->activateWindow();
    return true;
}

bool App::HelpTranslate_Action()
{
    showWebsitePage(QStringLiteral("/translate.php"));
    return true;
}

bool App::AppleQuit_Action()
{
    quitApplication();
    return true;
}

bool App::HelpWebsite_Action()
{
    showWebsitePage();
    return true;
}

bool App::HelpContact_Action()
{
    showWebsitePage(QStringLiteral("/contacts.php"));
    return true;
}

bool App::ApplePreferences_Action()
{
    PreferencesWindow* sheet = platform::checkNotNil(PreferencesWindow::instance());
    // The sheet is shown modally over the main window rather than as a free-standing window.
    sheet->showModalWithin(MainWindow::instance());
    return true;
}

void App::displayMessage(const QString& text)
{
    // A call from another thread, such as the update check's, is queued to this object's thread.
    // `text` is captured by value, so it outlives the caller, and the queued call then passes this
    // test and goes on.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, text] { platform::runGuarded([&] { displayMessage(text); }); }, Qt::QueuedConnection);
        return;
    }
    platform::Desktop* desktop = platform::checkNotNil(platform::services().desktop);
    desktop->bringToFront();
    desktop->beep();
    desktop->showMessage(text);
}

void App::quitApplication()
{
    // Set before the close, so that an Event_Open still running will not show the window again.
    quitRequested_ = true;
    platform::checkNotNil(MainWindow::instance())->close();
}

QString App::applicationName() const
{
    return platform::services().identity.name;
}

int App::majorVersion() const
{
    return platform::services().identity.majorVersion;
}

int App::minorVersion() const
{
    return platform::services().identity.minorVersion;
}

QString App::versionText() const
{
    return platform::services().identity.versionText();
}

void App::addMenuHandler(const QString& itemName, MenuHandler handler)
{
    // Duplicate names are kept, but handleMenuItem only ever reaches the first one registered.
    menuHandlers_.emplace_back(itemName, std::move(handler));
}

bool App::handleMenuItem(const QString& itemName)
{
    // Searched in registration order; the first matching handler's result is returned as it is.
    for (const auto& [name, handler] : menuHandlers_) {
        if (name == itemName)
            return handler();
    }
    return false;
}

void App::setMenuBar(Menu* menuBar)
{
    // Held in a QPointer, so menuBar() gives nullptr once the menu has been destroyed.
    menuBar_ = menuBar;
}

Menu* App::menuBar() const
{
    return menuBar_;
}
