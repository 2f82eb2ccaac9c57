/*
 * The start-up sequence. The error report is installed first. Then the application object is made,
 * given its menu bar, registered and given its menu handlers, all inside a guard, and the event
 * loop runs only after a complete start. The Open event is queued for the loop's first turn. After
 * the loop ends, the update check is stopped, Close is sent, and the main window and then the menu
 * bar are destroyed, all before runWordscout's QApplication goes out of scope.
 */
#include "Startup.h"

#include "App.h"
#include "CheckForUpdateModule.h"
#include "Menu.h"
#include "UnhandledExceptionReport.h"

#include "lookup/MainWindow.h"

#include "platform/ApplicationIcon.h"
#include "platform/Guard.h"
#include "platform/QuitRequest.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "platform/Translations.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QTimer>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace {

constexpr int kStartupFailed = 1;

void NewAppInstance()
{
    auto* app = new App();
    app->setParent(QCoreApplication::instance());
    app->setMenuBar(Menu::instance());
    App::registerInstance(app);
}

void ApplicationAddMenuHandlers()
{
    const std::pair<const char*, bool (App::*)()> handlers[] = {
        {"HelpDocumentation", &App::HelpDocumentation_Action},
        {"AppleAbout", &App::AppleAbout_Action},
        {"HelpTranslate", &App::HelpTranslate_Action},
        {"AppleQuit", &App::AppleQuit_Action},
        {"HelpWebsite", &App::HelpWebsite_Action},
        {"HelpContact", &App::HelpContact_Action},
        {"ApplePreferences", &App::ApplePreferences_Action},
    };
    for (const auto& [name, method] : handlers) {
        App* app = platform::checkNotNil(App::instance());
        // Each handler calls its App method on the registered app and passes that method's bool
        // result back unchanged.
        app->addMenuHandler(QLatin1String(name), [app, method = method] { return (app->*method)(); });
    }
}

} // namespace

void Startup()
{
    NewAppInstance();
    ApplicationAddMenuHandlers();
}

void installUnhandledExceptionReport()
{
    platform::setUnhandledExceptionHandler([](const platform::RuntimeException* e) {
        // App::instance() is read when each error happens, so this one handler sends reports to
        // qCritical until registration and to App afterwards.
        if (App* app = App::instance())
            app->Event_UnhandledException(e);
        else
            qCritical().noquote() << unhandledExceptionReport(e);
    });
}

int Main()
{
    installUnhandledExceptionReport();
    bool started = false;
    platform::runGuarded([&started] {
        Startup();
        started = true;
    });
    // Reported; without a complete start nothing could end the event loop.
    if (!started)
        return kStartupFailed;
    platform::installQuitRequestHandler([](const QString& eventClass, const QString& eventId) {
        platform::checkNotNil(App::instance())->Event_HandleAppleEvent(eventClass, eventId);
    });
    // A zero-delay timer fires only once exec() has started, so Open reaches the app from inside a
    // running event loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        platform::runGuarded([] { platform::checkNotNil(App::instance())->Event_Open(); });
    });
    const int status = QCoreApplication::exec();
    // A request still waiting is cancelled, so quitting never waits for it.
    platform::runGuarded(CheckForUpdateModule::stopCheckForUpdate);
    platform::runGuarded([] { platform::checkNotNil(App::instance())->Event_Close(); });
    // The main window takes its spell checker with it; both go while the
    // application object still stands.
    platform::SingleInstance<MainWindow>::destroy();
    platform::SingleInstance<Menu>::destroy();
    return status;
}

int runWordscout(int argc, char** argv)
{
    std::vector<char*> arguments = platform::argumentsChoosingWindowSystem(argc, argv);
    // The count is one less than the vector's size, so the vector's last element is not passed as
    // an argument.
    int count = int(arguments.size()) - 1;
    // QApplication keeps references to the count and to the argument array, so both must stay
    // alive as long as `application`.
    QApplication application(count, arguments.data());
    // The services must be installed before the name and the resources folder are read from them.
    platform::installRealServices();
    QApplication::setApplicationName(platform::services().identity.name);
    const QString resources = platform::services().resourcesFolder;
    platform::installTranslations(resources + QStringLiteral("/translations"));
    platform::installApplicationIcon(resources);
    // Ties the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("wordscout"));
    return Main();
}
