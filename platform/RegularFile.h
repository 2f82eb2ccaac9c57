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

// Makes `content` the whole content of the regular file at `path`, through
// links, or creates the file where nothing is; written beside it and renamed
// over it. False, with what was there left exactly as it was, when `path`
// names anything but a regular file or a write fails (a full disk, a file
// size limit).
bool replaceRegularFile(const QString& path, const QByteArray& content);

// Removes the regular file at `path`, through links, as replaceRegularFile()
// would reach it: a link stays, so that the next replace creates the file
// through it again. Anything but a regular file is left alone. True when a
// file was removed.
bool removeRegularFile(const QString& path);

} // namespace platform
