#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The user's languages, most wanted first: each entry of LANGUAGE, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set; each without encoding or
// modifier ("fr_FR.UTF-8@euro" -> "fr_FR").
QStringList preferredLanguages();

// Installs the catalog "wordscout_<language>.qm" from `folder` for the first
// preferred language that has one (a regional one like fr_CA also takes
// "fr"). English is built in: "en", "C" or "POSIX" before any catalog means
// no catalog. Replaces a catalog installed by an earlier call. Returns the
// language loaded, or empty when the texts stay English.
QString installTranslations(const QString& folder);

} // namespace platform
