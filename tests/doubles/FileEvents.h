#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>

// What the file system reports of one file or folder from now on (inotify),
// for the events in `mask`. A link is followed to the node it names.
class FileEvents {
public:
    FileEvents(const QString& path, std::uint32_t mask) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), mask) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileEvents()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    bool watching() const { return fd_ >= 0; }

    // One entry per event reported so far, oldest first: the name of the
    // entry of a watched folder that it concerns, or "" for the watched node.
    QStringList names()
    {
        alignas(inotify_event) char buffer[8192];
        ssize_t size = 0;
        while (fd_ >= 0 && (size = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                names_ << (event->len > 0 ? QFile::decodeName(event->name) : QString());
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names_;
    }

private:
    int fd_ = -1;
    QStringList names_;
};
