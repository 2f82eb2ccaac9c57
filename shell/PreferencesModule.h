#pragma once

#include <QString>

#include <cstdint>

// The application's persistent settings, shared by the whole program, and
// their trip to and from the preferences file.
namespace PreferencesModule {

// Main window geometry in screen pixels; -1 means not set.
extern int32_t mainWindowLeft_;
extern int32_t mainWindowTop_;
extern int32_t mainWindowWidth_;
extern int32_t mainWindowHeight_;
// The language popup's last chosen row (a row, not a code); -1 means not set.
extern int32_t languagePopupMenuIndex_;
extern bool checkForUpdate_;
// Delete the file at quit instead of writing it; never stored.
extern bool resetPreferences_;

// Fills the values from the preferences file; -1 or false for each key that
// is missing or empty.
void loadPreferences();

// Rewrites the preferences file from the values, or deletes it when a reset
// was asked for.
void savePreferences();

} // namespace PreferencesModule
