#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// At most the first `limit` bytes of the regular file at `path`, links
// followed; none when `path` names anything else (a pipe, a socket, a device,
// a folder), nothing, or a file that cannot be read. Never waits for a writer
// or a device.
std::optional<QByteArray> readRegularFileStart(const QString& path, qint64 limit);

// True when `path` names a regular file, directly or through links, or a
// place where none exists yet: the only things a save may replace or create.
bool isRegularFileOrNothing(const QString& path);

} // namespace platform
