#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<QByteArray> readRegularFileStart(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // This look is the guarantee that nothing but a regular file is ever
    // opened, for opening a pipe or a device can wait or act. The check on
    // the open file below covers only something taking the file's place in
    // between; the open does not wait either, in case a pipe did.
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace(qsizetype(limit), Qt::Uninitialized);
        qint64 got = 0;
        while (got < limit) {
            const ssize_t n = ::read(fd, bytes->data() + got, size_t(limit - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                bytes.reset();
            if (n <= 0)
                break;
            got += n;
        }
        if (bytes)
            bytes->truncate(qsizetype(got));
    }
    ::close(fd);
    return bytes;
}

namespace {

// True when `path` names a regular file, directly or through links, or a
// place where nothing is yet (a link to nothing included).
bool isRegularFileOrNothing(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0)
        return S_ISREG(status.st_mode);
    // Nothing there, or a link to a place where nothing is yet.
    return errno == ENOENT;
}

} // namespace

bool replaceRegularFile(const QString& path, const QByteArray& content)
{
    // Spares writing a file that could only be thrown away; the guarantee is
    // the look again just before the rename, below.
    if (!isRegularFileOrNothing(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A full disk shows only when the buffer is flushed, and commit() would
    // still rename what was written: the flush is checked before it. The last
    // look before the rename is the guarantee that nothing but a regular file
    // is ever replaced, whatever took the place while the file was written.
    if (file.write(content) != content.size() || !file.flush() || !isRegularFileOrNothing(path)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool removeRegularFile(const QString& path)
{
    // The file every link in the way ends at, looked at without following
    // a link again, so that only that regular file itself is removed.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(target);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return ::unlink(name.constData()) == 0;
}

} // namespace platform
