#pragma once

class QWidget;

namespace platform {

// Sets the size of `control`'s text in pixels, the unit of the windows' fixed
// layouts the text must fit; the rest of its font is kept.
void setTextSize(QWidget* control, int pixels);

} // namespace platform
