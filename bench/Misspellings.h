#pragma once

#include <QStringList>

// Common misspellings, each flagged by the installed dictionaries, so that
// every lookup asks for real suggestions.
QStringList englishMisspellings();
QStringList frenchMisspellings();

// The list above for a language code ("en", "fr"); empty for another.
QStringList misspellingsIn(const QString& code);
