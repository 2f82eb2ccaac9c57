#pragma once

#include <QString>

#include <optional>

namespace platform {

// The folder for the user's preferences: $XDG_CONFIG_HOME, else
// $HOME/.config, created with mode 0700 when missing. None when no usable
// absolute path exists or the folder cannot be created.
std::optional<QString> userPreferencesFolder();

// <program dir>/../share/wordscout, both in the build tree and installed.
QString programResourcesFolder();

// <program dir>/../lib/wordscout: the program's own loadable modules, both in
// the build tree and installed.
QString programModulesFolder();

} // namespace platform
