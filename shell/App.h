#pragma once

#include "platform/RuntimeException.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class Menu;

// The application object: where launch, quit, the system's requests and
// unhandled errors arrive, and the home of the menu commands.
class App : public QObject {
    Q_OBJECT

public:
    App();
    ~App() override;

    // The registered application object; nullptr before start-up registers it.
    static App* instance();
    // Registers `app` (nullptr: none) as the application object.
    static void registerInstance(App* app);

    // Launch: loads the preferences, starts the update check, shows the main window.
    void Event_Open();
    // Quit: saves the preferences.
    void Event_Close();
    // Answers the system's quit request ("aevt"/"quit"); false for anything else.
    bool Event_HandleAppleEvent(const QString& eventClass, const QString& eventId);
    // Reports an error that nothing else handled; the program goes on.
    bool Event_UnhandledException(const platform::RuntimeException* exception);

    bool HelpDocumentation_Action();
    bool AppleAbout_Action();
    bool HelpTranslate_Action();
    bool AppleQuit_Action();
    bool HelpWebsite_Action();
    bool HelpContact_Action();
    bool ApplePreferences_Action();

    // Brings the application to the front, beeps and shows `text` in a modal
    // message box. From another thread, the box is shown on the GUI thread.
    void displayMessage(const QString& text);
    // Closes the main window, which ends the program. From then on the launch
    // shows no main window.
    void quitApplication();

    QString applicationName() const;
    int majorVersion() const;
    int minorVersion() const;
    // "MAJOR.MINOR"
    QString versionText() const;

    // Menu commands, registered by item name.
    using MenuHandler = std::function<bool()>;
    void addMenuHandler(const QString& itemName, MenuHandler handler);
    // Runs the handler registered for `itemName`; false when there is none.
    bool handleMenuItem(const QString& itemName);

    // The menu bar that the windows show; installed at start-up.
    void setMenuBar(Menu* menuBar);
    Menu* menuBar() const;

private:
    QPointer<Menu> menuBar_;
    std::vector<std::pair<QString, MenuHandler>> menuHandlers_;
    bool quitRequested_ = false;
};

// Opens the maker's web site, or one of its pages, in the user's browser.
void showWebsitePage(const QString& path = QString());
