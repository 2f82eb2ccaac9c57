#pragma once

#include <QSize>

namespace platform {

// The whole size of the first screen, menu bars and docks included. Raises
// NilObjectException when there is no screen.
QSize firstScreenSize();

} // namespace platform
