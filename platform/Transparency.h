#pragma once

class QWidget;

namespace platform {

// Makes `window` see-through by `value`, from 0 (opaque) to 255 (invisible);
// values outside that range are held to it.
void applyTransparency(QWidget* window, int value);

} // namespace platform
