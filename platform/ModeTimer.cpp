#include "ModeTimer.h"

namespace platform {

ModeTimer::ModeTimer(QObject* parent)
    : QObject(parent)
{
    // Periods are kept to the millisecond: Qt's default coarse timer may fire
    // up to 5 % early or late, which makes uneven steps and a short hold.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ModeTimer::fire);
}

void ModeTimer::setPeriod(int milliseconds)
{
    timer_.setInterval(milliseconds);
}

void ModeTimer::setMode(Mode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    if (mode == Mode::Off) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode == Mode::Single);
    timer_.start();
}

void ModeTimer::fire()
{
    if (mode_ == Mode::Single)
        mode_ = Mode::Off;
    emit action();
}

} // namespace platform
