#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The user's language settings as the environment gives them.
struct UserLanguages {
    QString locale;          // first non-empty of LC_ALL, LC_MESSAGES, LANG
    QStringList preferences; // LANGUAGE, split at ':'

    static UserLanguages fromEnvironment();

    // Most wanted first, each normalized and once: every entry of LANGUAGE,
    // then the locale.
    QStringList inOrder() const;
};

// "fr-CA.UTF-8@euro" -> "fr_CA".
QString normalizedTag(const QString& code);

} // namespace platform
