#include "RuntimeException.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// "binary(_ZN3fooEv+0x12) [0x...]" -> "foo()"; other forms are kept as they are.
QString readableFrame(const char* symbol)
{
    const QString text = QString::fromLocal8Bit(symbol);
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype plus = text.indexOf(QLatin1Char('+'), open);
    if (open < 0 || plus <= open + 1)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled)
        return QString::fromLocal8Bit(mangled);
    return QString::fromLocal8Bit(demangled.get());
}

} // namespace

QStringList captureStack(int skipFrames)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    QStringList stack;
    if (!symbols)
        return stack;
    // Frame 0 is this function.
    for (int i = 1 + skipFrames; i < count; ++i)
        stack << readableFrame(symbols.get()[i]);
    return stack;
}

namespace {

// The stack from where the error was raised: the frames of the exception's
// own constructors and of checkNotNil() tell nothing.
QStringList raisingStack()
{
    QStringList stack = captureStack(2);
    while (!stack.isEmpty()
           && (stack.first().contains(QLatin1String("Exception::")) || stack.first().contains(QLatin1String("checkNotNil"))))
        stack.removeFirst();
    return stack;
}

} // namespace

RuntimeException::RuntimeException(QString message, int errorNumber)
    : RuntimeException(std::move(message), errorNumber, raisingStack())
{
}

RuntimeException::RuntimeException(QString message, int errorNumber, QStringList stack)
    : message_(std::move(message))
    , errorNumber_(errorNumber)
    , stack_(std::move(stack))
    , what_(message_.toStdString())
{
}

} // namespace platform
