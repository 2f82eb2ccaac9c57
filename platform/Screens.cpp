#include "Screens.h"

#include "RuntimeException.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QSize firstScreenSize()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return checkNotNil(screens.isEmpty() ? nullptr : screens.first())->size();
}

} // namespace platform
