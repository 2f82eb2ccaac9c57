#include "ApplicationIcon.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace platform {

void installApplicationIcon(const QString& folder)
{
    QIcon icon;
    const QFileInfoList renditions = QDir(folder).entryInfoList({QStringLiteral("wordscout-*.png")}, QDir::Files);
    for (const QFileInfo& rendition : renditions) {
        // Named as PNG and not guessed: guessing first asks every image
        // format plugin, and so loads them all (the SVG one among them).
        QImageReader reader(rendition.filePath(), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace platform
