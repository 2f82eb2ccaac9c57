#include "Startup.h"

#include "App.h"
#include "CheckForUpdateModule.h"

#include "platform/Guard.h"
#include "platform/QuitRequest.h"
#include "platform/Services.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

void NewAppInstance()
{
    auto* app = new App();
    app->setParent(QCoreApplication::instance());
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

int Main()
{
    platform::setUnhandledExceptionHandler([](const platform::RuntimeException* e) {
        if (App* app = App::instance())
            app->Event_UnhandledException(e);
    });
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
    return status;
}

int runWordscout(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::installRealServices();
    QApplication::setApplicationName(platform::services().identity.name);
    return Main();
}
