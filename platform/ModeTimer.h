#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// A timer that is off, fires once, or fires repeatedly, and remembers which.
// A single-shot timer reads Off again once it has fired.
class ModeTimer : public QObject {
    Q_OBJECT

public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    explicit ModeTimer(QObject* parent = nullptr);

    int period() const { return timer_.interval(); }
    // Milliseconds; a running timer starts its period anew.
    void setPeriod(int milliseconds);

    Mode mode() const { return mode_; }
    // Starts, stops or switches the timer; giving it the mode it already has
    // changes nothing.
    void setMode(Mode mode);

signals:
    void action();

private:
    void fire();

    QTimer timer_;
    Mode mode_ = Mode::Off;
};

} // namespace platform
