#pragma once

#include <QKeySequence>
#include <QString>

namespace platform {

// A shortcut written as "Cmd+X": "Cmd" is the platform's command modifier
// (Ctrl on Linux). The empty text means no shortcut.
QKeySequence keyboardShortcut(const QString& text);

} // namespace platform
