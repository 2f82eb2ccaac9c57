#include "KeyboardShortcut.h"

#include <QRegularExpression>

namespace platform {

QKeySequence keyboardShortcut(const QString& text)
{
    QString portable = text;
    // In Qt's portable form "Ctrl" is the command modifier: Ctrl here,
    // Command on a Mac.
    portable.replace(QRegularExpression(QStringLiteral("\\bCmd\\+"), QRegularExpression::CaseInsensitiveOption),
                     QStringLiteral("Ctrl+"));
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

} // namespace platform
