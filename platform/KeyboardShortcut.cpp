#include "KeyboardShortcut.h"

#include <QRegularExpression>

namespace platform {

QKeySequence keyboardShortcut(const QString& text)
{
    // In Qt's portable form "Ctrl" is the command modifier: Ctrl here,
    // Command on a Mac.
    static const QRegularExpression command(QStringLiteral("\\bCmd\\+"), QRegularExpression::CaseInsensitiveOption);
    QString portable = text;
    portable.replace(command, QStringLiteral("Ctrl+"));
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

} // namespace platform
