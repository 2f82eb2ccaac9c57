#include "Transparency.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>

namespace platform {

namespace {

// Qt's X connection sends a property change only when something else wakes
// it; a fade step must reach the server when it is set.
void flushWindowSystem()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Other platforms, the headless one among them, may have no connection.
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
}

} // namespace

void applyTransparency(QWidget* window, int value)
{
    const int held = std::clamp(value, 0, 255);
    window->setWindowOpacity(1.0 - held / 255.0);
    flushWindowSystem();
}

} // namespace platform
