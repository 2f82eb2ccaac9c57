#pragma once

#include <QString>

#include <cstdint>

// Reads preferences files of "KEY = value" lines into one table for the run
// and answers typed questions about its keys. Knows nothing of particular keys.
namespace CommonPreferencesModule {

// Reads the file at `path` into the table; a later read adds to it. Only a
// regular file is read, and of it only the first mebibyte. An empty path, a
// missing file or one that cannot be opened is passed over silently.
void loadFile(const QString& path);

bool isValueOfVariableDefined(const QString& key);
QString getStringOfVariable(const QString& key);
bool getBooleanOfVariable(const QString& key);
double getDoubleOfVariable(const QString& key);
int32_t getIntegerOfVariable(const QString& key);
QString getStringFromBoolean(bool value);

// Forgets the table, as at program start.
void reset();

} // namespace CommonPreferencesModule
