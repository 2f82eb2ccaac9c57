/*
 * Builds the report as a title line, then Type and Number, a Message line only when there is a
 * message, and up to four stack lines. A null exception gives the title alone.
 */
#include "UnhandledExceptionReport.h"

#include <algorithm>

QString unhandledExceptionReport(const platform::RuntimeException* exception)
{
    const QString title = QStringLiteral("Unhandled exception");
    if (!exception)
        return title;
    const QLatin1Char endOfLine('\n');
    QString body = QStringLiteral("Type: ") + exception->typeName();
    body += endOfLine + QStringLiteral("Number: ") + QString::number(exception->errorNumber());
    if (!exception->message().isEmpty())
        body += endOfLine + QStringLiteral("Message: ") + exception->message();
    const QStringList& stack = exception->stack();
    // With three frames this gives "Stack: " plus frame 0, then "- " plus frame 1 and "- " plus
    // frame 2.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, stack.size()); ++i)
        body += endOfLine + (i == 0 ? QStringLiteral("Stack: ") : QStringLiteral("- ")) + stack[i];
    return title + endOfLine + body;
}
