/*
 * Reads the language variables from the environment and turns them into a list of normalized tags
 * with no duplicates. The LANGUAGE entries come ahead of the locale.
 */
#include "UserLanguages.h"

#include <QtGlobal>

namespace platform {

UserLanguages UserLanguages::fromEnvironment()
{
    UserLanguages user;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        user.locale = qEnvironmentVariable(name);
        if (!user.locale.isEmpty())
            break;
    }
    user.preferences = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return user;
}

QStringList UserLanguages::inOrder() const
{
    QStringList languages;
    // The locale is added last. When no variable is set it is empty, and the check below drops it.
    for (const QString& entry : preferences + QStringList{locale}) {
        const QString tag = normalizedTag(entry.trimmed());
        if (!tag.isEmpty() && !languages.contains(tag))
            languages << tag;
    }
    return languages;
}

QString normalizedTag(const QString& code)
{
    QString tag = code;
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    // The modifier is cut first, then the encoding: "fr_FR.UTF-8@euro" becomes "fr_FR.UTF-8", then
    // "fr_FR".
    tag = tag.section(QLatin1Char('@'), 0, 0);
    tag = tag.section(QLatin1Char('.'), 0, 0);
    return tag;
}

} // namespace platform
