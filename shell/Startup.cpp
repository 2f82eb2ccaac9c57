#include "Startup.h"

#include "App.h"
#include "Menu.h"
#include "CheckForUpdateModule.h"

#include "platform/Guard.h"
#include "platform/QuitRequest.h"
#include "platform/Services.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <memory>

namespace {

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
        if (App* app = App::instance())
            app->Event_UnhandledException(e);
    });
}

int Main()
{
    installUnhandledExceptionReport();
    platform::runGuarded(Startup);
    platform::installQuitRequestHandler([](const QString& eventClass, const QString& eventId) {
        platform::checkNotNil(App::instance())->Event_HandleAppleEvent(eventClass, eventId);
    });
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        platform::runGuarded([] { platform::checkNotNil(App::instance())->Event_Open(); });
    });
    const int status = QCoreApplication::exec();
    // A request still waiting is cancelled, so quitting never waits for it.
    platform::runGuarded(CheckForUpdateModule::stopCheckForUpdate);
    platform::runGuarded([] { platform::checkNotNil(App::instance())->Event_Close(); });
    Menu::releaseInstance();
    return status;
}

int runWordscout(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::installRealServices();
    QApplication::setApplicationName(platform::services().identity.name);
    const QString resources = platform::services().resourcesFolder;
    platform::installTranslations(resources + QStringLiteral("/translations"));
    QApplication::setWindowIcon(QIcon(resources + QStringLiteral("/wordscout.svg")));
    // Ties the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("wordscout"));
    return Main();
}
