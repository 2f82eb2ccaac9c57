#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// The desktop services the program asks for. One real implementation over Qt,
// and a recording double in the tests.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box showing `text`; returns when the user closed it.
    virtual void showMessage(const QString& text) = 0;
    virtual void beep() = 0;
    // Opens `address` in the user's browser; an address without a scheme is
    // completed the way a browser's address bar would.
    virtual void openAddress(const QString& address) = 0;
    // Raises and activates the application's windows.
    virtual void bringToFront() = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // The program's main window, which owns the message boxes; a window that
    // closes itself must never own one. Forgotten when the window is deleted.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    QWidget* mainWindow() const { return mainWindow_; }

private:
    QPointer<QWidget> mainWindow_;
};

} // namespace platform
