#pragma once

#include "platform/Desktop.h"

#include <cstdio>

// The desktop for unattended runs: a message goes to stderr instead of a
// modal box that nobody would close; the rest is dropped.
class QuietDesktop : public platform::Desktop {
public:
    void showMessage(const QString& text) override { std::fprintf(stderr, "bench: message: %s\n", qPrintable(text)); }
    void beep() override {}
    void openAddress(const QString&) override {}
    void bringToFront() override {}
    void setClipboardText(const QString&) override {}
};
