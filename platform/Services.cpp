/*
 * Holds the program's one Services object and fills in the real implementations: the constructor
 * sets the two plain function pointers, and installRealServices() sets the rest.
 */
#include "Services.h"

#include "BuildSettings.h"
#include "EnchantSpellChecker.h"
#include "Folders.h"
#include "HttpClient.h"
#include "QtDesktop.h"
#include "Screens.h"
#include "Transparency.h"

#include <QSize>

namespace platform {

Services::Services()
    : setWindowTransparency(applyTransparency)
    , firstScreenSize(platform::firstScreenSize)
{
}

Services& services()
{
    // This static is built on the first call, so main(), tests and every user share this same
    // object.
    static Services theServices;
    return theServices;
}

void installRealServices()
{
    static QtDesktop desktop;
    Services& s = services();
    s.desktop = &desktop;
    s.createSpellChecker = [] { return createEnchantSpellChecker(); };
    s.identity = runningAppIdentity();
    s.preferencesFolder = [] { return userPreferencesFolder(); };
    s.resourcesFolder = programResourcesFolder();
    s.websiteAddress = QStringLiteral(WORDSCOUT_WEBSITE_ADDRESS);
    s.httpGet = httpClientModule(programModulesFolder());
}

} // namespace platform
