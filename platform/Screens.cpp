#include "Screens.h"

#include "RuntimeException.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// The screen that shows the frame's corner, else the one the window belongs to.
QScreen* screenOpenedOn(const QWidget* window, const QRect& frame)
{
    if (QScreen* screen = QGuiApplication::screenAt(frame.topLeft()))
        return screen;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// `start` moved as little as needed for `length` to lie within [low, high);
// a length that cannot fit starts at `low`.
int heldWithin(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

void holdNow(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QScreen* screen = screenOpenedOn(window, frame);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The window manager's decorations, once known; none before the first show.
    const QSize decorations = frame.size() - window->size();

    const QSize size = window->size().boundedTo(area.size() - decorations).boundedTo(window->maximumSize());
    if (size != window->size())
        window->resize(size);
    // A window never placed is left to the window manager's placement.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QSize frameSize = size + decorations;
    const QPoint place(heldWithin(frame.left(), frameSize.width(), area.left(), area.left() + area.width()),
                       heldWithin(frame.top(), frameSize.height(), area.top(), area.top() + area.height()));
    if (place != frame.topLeft())
        window->move(place);
}

// Holds the frame once more when the window is first on screen: a window
// manager adds its decorations only then.
class HoldWhenFramed : public QObject {
public:
    explicit HoldWhenFramed(QWidget* window) : QObject(window), window_(window)
    {
        window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose has been handled, and once only.
            QMetaObject::invokeMethod(
                window_, [window = window_] { holdNow(window); }, Qt::QueuedConnection);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

} // namespace

QSize firstScreenSize()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return checkNotNil(screens.isEmpty() ? nullptr : screens.first())->size();
}

void holdFrameToScreen(QWidget* window)
{
    const bool hidden = !window->isVisible();
    // Qt grows a window below its minimum size when its layout first settles.
    // Once the native window exists, that resize would have the window manager
    // put the client area, not the frame, at the saved place.
    if (QLayout* layout = window->layout(); layout && hidden)
        layout->activate();
    holdNow(window);
    if (hidden) {
        window->winId(); // the native window, whose first expose is awaited
        new HoldWhenFramed(window);
    }
}

} // namespace platform
