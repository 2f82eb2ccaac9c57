/*
 * Loads the About backdrop from the resources folder and keeps the first successful load; a
 * failure gives a null image and retries next call.
 */
#include "AboutWindowMetalPicture.h"

#include "platform/Services.h"

#include <QDir>

QImage AboutWindowMetalPicture()
{
    static QImage pic;
    if (!pic.isNull())
        return pic;
    const QString folder = platform::services().resourcesFolder;
    if (folder.isEmpty())
        return pic;
    pic = QImage(QDir(folder).filePath(QStringLiteral("AboutWindowMetalPicture.png")));
    return pic;
}
