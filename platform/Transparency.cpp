#include "Transparency.h"

#include <QWidget>

#include <algorithm>

namespace platform {

void applyTransparency(QWidget* window, int value)
{
    const int held = std::clamp(value, 0, 255);
    window->setWindowOpacity(1.0 - held / 255.0);
}

} // namespace platform
