#pragma once

#include <QString>

namespace platform {

// Who the running program is: its name as the system knows it, its version
// and its four-character creator code.
struct AppIdentity {
    QString name;
    int majorVersion = 0;
    int minorVersion = 0;
    QString creatorCode;

    // "MAJOR.MINOR", both in plain decimal.
    QString versionText() const
    {
        return QString::number(majorVersion) + QLatin1Char('.') + QString::number(minorVersion);
    }
};

// The running executable's file name, and the version and creator code the
// build was configured with.
AppIdentity runningAppIdentity();

} // namespace platform
