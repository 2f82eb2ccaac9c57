/*
 * Writes the code's UTF-8 bytes into the creator attribute and reports success only when setxattr
 * returns 0.
 */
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

} // namespace platform
