#pragma once

#include <QStringList>

// Common misspellings, each flagged by the installed dictionaries, so that
// every lookup asks for real suggestions.
QStringList englishMisspellings();
QStringList frenchMisspellings();
