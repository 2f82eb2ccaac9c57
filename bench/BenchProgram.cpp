#include "BenchProgram.h"

#include "QuietDesktop.h"

#include "lookup/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"
#include "shell/PreferencesModule.h"
#include "shell/Startup.h"

#include <QCoreApplication>

void installBenchServices()
{
    static QuietDesktop desktop;
    platform::installRealServices();
    platform::services().desktop = &desktop;
    QCoreApplication::setApplicationName(platform::services().identity.name);
}

void forgetWindowPreferences()
{
    PreferencesModule::mainWindowLeft_ = -1;
    PreferencesModule::mainWindowTop_ = -1;
    PreferencesModule::mainWindowWidth_ = -1;
    PreferencesModule::mainWindowHeight_ = -1;
    PreferencesModule::languagePopupMenuIndex_ = -1;
}

void startProgramWithoutPreferences()
{
    Startup();
    forgetWindowPreferences();
    PreferencesModule::checkForUpdate_ = false;
}

bool chooseLanguage(MainWindow* window, const QString& code)
{
    platform::PopupMenu* popup = window->LanguagePopupMenu();
    for (int row = 0; row < popup->listCount(); ++row) {
        if (popup->rowTag(row) == code) {
            popup->setListIndex(row);
            return window->checkerLanguage() == code;
        }
    }
    return false;
}
