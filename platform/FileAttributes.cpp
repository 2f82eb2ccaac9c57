#include "FileAttributes.h"

#include <QFile>

#include <sys/xattr.h>

namespace platform {

namespace {
constexpr char kCreatorAttribute[] = "user.creator";
}

bool setCreatorCode(const QString& path, const QString& code)
{
    const QByteArray value = code.toUtf8();
    return ::setxattr(QFile::encodeName(path).constData(), kCreatorAttribute, value.constData(), size_t(value.size()), 0) == 0;
}

QString creatorCode(const QString& path)
{
    char buffer[64];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), kCreatorAttribute, buffer, sizeof buffer);
    return size > 0 ? QString::fromUtf8(buffer, size) : QString();
}

} // namespace platform
