#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace platform {

// Which edges of its parent a control keeps its distance to.
struct Locks {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

// Places `control` at `design` inside a parent of `parentDesignSize` and keeps
// it there as the parent is resized: a locked edge keeps its distance to the
// parent's edge; locked to both sides, the control stretches.
void placeWithLocks(QWidget* control, const QRect& design, const QSize& parentDesignSize, Locks locks);

} // namespace platform
