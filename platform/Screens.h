#pragma once

#include <QSize>

class QWidget;

namespace platform {

// The whole size of the first screen, menu bars and docks included. Raises
// NilObjectException when there is no screen.
QSize firstScreenSize();

// Keeps a top-level window on the screen it opens on, as a window server does
// with a restored window: its frame is held to that screen's available area,
// the size first (no larger than the area or the window's maximum size), then
// the place (the whole frame inside the area). A frame that fits is left
// exactly as it is, and a window never placed keeps the window manager's
// placement. The minimum size is not looked at, but a hidden window's layout
// is settled first, so that a size below it is already grown when the window
// is placed. Without a screen nothing changes. Called on a hidden window about
// to be shown, it holds the frame again once it first shows, with the window
// manager's decorations.
void holdFrameToScreen(QWidget* window);

} // namespace platform
