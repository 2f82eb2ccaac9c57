/*
 * Finds the program's folders: the user preferences folder from XDG_CONFIG_HOME or HOME, created
 * when missing, and the resource and module folders beside the executable's directory.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

namespace {

QString absoluteFromEnvironment(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    // A relative value counts as unset, so a relative XDG_CONFIG_HOME falls back to $HOME/.config.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QString();
}

// Creates `path` and its missing parents with mode 0700; true when it is a
// folder afterwards.
bool ensureFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir();
    const QString parent = info.absolutePath();
    // The recursion stops at the root, whose absolute path is itself; a parent that exists as a
    // file fails the whole chain.
    if (parent != path && !ensureFolder(parent))
        return false;
    // A failed mkdir still counts when the folder exists by now, for example when another process
    // made it in between.
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isDir();
}

} // namespace

std::optional<QString> userPreferencesFolder()
{
    QString folder = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (folder.isEmpty()) {
        const QString home = absoluteFromEnvironment("HOME");
        if (home.isEmpty())
            return std::nullopt;
        folder = home + QStringLiteral("/.config");
    }
    // Normalizes the path before ensureFolder walks it, e.g. "/home/u//.config/" becomes
    // "/home/u/.config".
    folder = QDir::cleanPath(folder);
    if (!ensureFolder(folder))
        return std::nullopt;
    return folder;
}

QString programResourcesFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/wordscout"));
}

QString programModulesFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/wordscout"));
}

} // namespace platform
