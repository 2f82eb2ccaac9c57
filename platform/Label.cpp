/*
 * A QLabel that shows plain text, emits signals when the pointer enters or leaves, and passes
 * presses to an optional handler.
 */
#include "Label.h"

#include "Guard.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // Texts are shown as they stand, never read as markup.
    setTextFormat(Qt::PlainText);
}

void Label::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    emit mouseEnter();
}

void Label::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    emit mouseExit();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    if (!mouseDown_) {
        QLabel::mousePressEvent(event);
        return;
    }
    bool handled = false;
    const QPoint at = event->position().toPoint();
    // Run under runGuarded so a throw cannot cross Qt; a throw leaves handled false, and the
    // unaccepted press goes on to the parent.
    runGuarded([&] { handled = mouseDown_(at.x(), at.y()); });
    event->setAccepted(handled);
}

} // namespace platform
