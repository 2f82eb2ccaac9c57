#pragma once

#include <vector>

namespace platform {

// The program's arguments for the application object, with the window system
// chosen: X whenever an X display is there (XWayland, on a Wayland desktop)
// and the user names no platform (QT_QPA_PLATFORM or -platform), because a
// window's saved place and the About box's fade need X; Wayland only if X
// then cannot be reached. Otherwise Qt's own choice stands. The list ends with
// a null pointer and must outlive the application object.
std::vector<char*> argumentsChoosingWindowSystem(int argc, char** argv);

} // namespace platform
