/*
 * Anchors a control to chosen edges of its parent: placeWithLocks hangs a filter object on the
 * control, which watches the parent's resize events and recomputes the control's geometry from its
 * design rectangle and design margins each time.
 */
#include "EdgeLocks.h"

#include <QEvent>

#include <algorithm>

namespace platform {

namespace {

// Follows the parent's resizes for one control.
class EdgeLockFilter : public QObject {
    Q_OBJECT

public:
    EdgeLockFilter(QWidget* control, const QRect& design, const QSize& parentSize, Locks locks)
        : QObject(control)
        , control_(control)
        , design_(design)
        , rightMargin_(parentSize.width() - design.right() - 1)
        , bottomMargin_(parentSize.height() - design.bottom() - 1)
        , locks_(locks)
    {
        control->parentWidget()->installEventFilter(this);
        apply(parentSize);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == control_->parentWidget() && event->type() == QEvent::Resize)
            apply(control_->parentWidget()->size());
        // Never consumes the event, so the parent still handles its own resize.
        return false;
    }

private:
    void apply(const QSize& parent)
    {
        int x = design_.x();
        int width = design_.width();
        // Parent grown to 500: stretched, width is 500 - 10 - 290 = 200; locked right only, x is
        // 500 - 290 - 100 = 110.
        if (locks_.left && locks_.right)
            width = parent.width() - design_.x() - rightMargin_;
        else if (locks_.right)
            x = parent.width() - rightMargin_ - width;
        int y = design_.y();
        int height = design_.height();
        if (locks_.top && locks_.bottom)
            height = parent.height() - design_.y() - bottomMargin_;
        else if (locks_.bottom)
            y = parent.height() - bottomMargin_ - height;
        control_->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }

    QWidget* control_;
    QRect design_;
    int rightMargin_;
    int bottomMargin_;
    Locks locks_;
};

} // namespace

void placeWithLocks(QWidget* control, const QRect& design, const QSize& parentDesignSize, Locks locks)
{
    new EdgeLockFilter(control, design, parentDesignSize, locks);
}

} // namespace platform

#include "EdgeLocks.moc"
