#pragma once

#include <QString>

namespace platform {

// Stores the four-character creator code on the file as the extended
// attribute "user.creator"; false where the file system does not allow it.
bool setCreatorCode(const QString& path, const QString& creatorCode);

} // namespace platform
