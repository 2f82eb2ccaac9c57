/*
 * Assembles the running program's identity: the executable's file name without its folder, plus
 * version numbers and creator code fixed at build time.
 */
#include "AppIdentity.h"

#include "BuildSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform {

AppIdentity runningAppIdentity()
{
    AppIdentity identity;
    identity.name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    identity.majorVersion = WORDSCOUT_VERSION_MAJOR;
    identity.minorVersion = WORDSCOUT_VERSION_MINOR;
    identity.creatorCode = QStringLiteral(WORDSCOUT_CREATOR_CODE);
    return identity;
}

} // namespace platform
