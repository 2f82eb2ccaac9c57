#include "RuntimeException.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <QRegularExpression>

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

// Never inlined: frame 0 of the backtrace is then always this function, so
// the frames to leave out can be counted whatever the compiler inlines.
[[gnu::noinline]] QStringList captureStack(int skipFrames)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    QStringList stack;
    if (!symbols)
        return stack;
    for (int i = 1 + skipFrames; i < count; ++i)
        stack << readableFrame(symbols.get()[i]);
    return stack;
}

namespace {

// A constructor of an exception class ("...FooException::FooException(...") or
// checkNotNil(): frames of raising the error, not of the code that raised it.
bool isRaisingMachinery(const QString& frame)
{
    static const QRegularExpression pattern(QStringLiteral(R"((^|::)(\w*Exception)::\2\(|\bplatform::checkNotNil<)"));
    return pattern.match(frame).hasMatch();
}

} // namespace

// Never inlined, so that it is exactly the one frame above captureStack().
[[gnu::noinline]] RuntimeException::RuntimeException(QString message, int errorNumber)
    : RuntimeException(std::move(message), errorNumber, captureStack(1))
{
    // A subclass's constructor and checkNotNil() leave frames of their own
    // unless they were inlined into the raising function.
    while (!stack_.isEmpty() && isRaisingMachinery(stack_.first()))
        stack_.removeFirst();
}

RuntimeException::RuntimeException(QString message, int errorNumber, QStringList stack)
    : message_(std::move(message))
    , errorNumber_(errorNumber)
    , stack_(std::move(stack))
    , what_(message_.toStdString())
{
}

} // namespace platform
