/*
 * Replaces each platform desktop call with a record. Every override appends a tagged entry to
 * calls, so tests can check order across kinds of call. messages also keeps each shown text on its
 * own, and clipboard holds only the latest text set.
 */
#pragma once

#include "platform/Desktop.h"

#include <QStringList>

// Records every desktop call in order, as "message:<text>", "beep",
// "open:<address>", "front" and "clipboard:<text>".
class RecordingDesktop : public platform::Desktop {
public:
    void showMessage(const QString& text) override
    {
        calls << QStringLiteral("message:") + text;
        messages << text;
    }
    void beep() override { calls << QStringLiteral("beep"); }
    void openAddress(const QString& address) override { calls << QStringLiteral("open:") + address; }
    void bringToFront() override { calls << QStringLiteral("front"); }
    void setClipboardText(const QString& text) override
    {
        calls << QStringLiteral("clipboard:") + text;
        clipboard = text;
    }

    QStringList calls;
    QStringList messages;
    QString clipboard;
};
