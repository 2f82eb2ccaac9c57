#pragma once

#include "Desktop.h"

namespace platform {

// The real desktop: Qt's message box, beep, browser hand-off and clipboard.
class QtDesktop : public Desktop {
public:
    void showMessage(const QString& text) override;
    void beep() override;
    void openAddress(const QString& address) override;
    void bringToFront() override;
    void setClipboardText(const QString& text) override;
};

} // namespace platform
