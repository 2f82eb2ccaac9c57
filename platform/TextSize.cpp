/*
 * Edits a copy of the font, because font() returns one by value.
 */
#include "TextSize.h"

#include <QWidget>

namespace platform {

void setTextSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

} // namespace platform
