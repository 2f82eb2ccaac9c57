/*
 * Builds one unchecked, captioned check box inside `container`, placed over the whole design
 * rectangle with all four edges locked, so it resizes along with the container.
 */
#include "PreferenceCheckBox.h"

#include "platform/EdgeLocks.h"

#include <QCheckBox>

QCheckBox* makeFillingCheckBox(QWidget* container, const char* name, const QString& caption, QSize designSize)
{
    auto* box = new QCheckBox(container);
    box->setObjectName(QLatin1String(name));
    QFont font = box->font();
    font.setPixelSize(12);
    box->setFont(font);
    box->setText(caption);
    box->setChecked(false);
    platform::placeWithLocks(box, QRect(QPoint(0, 0), designSize), designSize,
                             {.left = true, .top = true, .right = true, .bottom = true});
    return box;
}
