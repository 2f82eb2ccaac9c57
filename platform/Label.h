#pragma once

#include <QLabel>

#include <functional>

namespace platform {

// A text label that tells when the pointer enters or leaves it and when it is
// clicked. A click that the handler does not take goes on to the window.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    // Answers a press at (x, y) inside the label; true when it was handled.
    using MouseDownHandler = std::function<bool(int x, int y)>;
    void setMouseDownHandler(MouseDownHandler handler) { mouseDown_ = std::move(handler); }

signals:
    void mouseEnter();
    void mouseExit();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    MouseDownHandler mouseDown_;
};

} // namespace platform
