/*
 * Routes every exception thrown by guarded code to one process-wide handler. runGuarded passes a
 * RuntimeException as it is, wraps a standard exception in a ForeignException under its demangled
 * type name, and passes nullptr for anything else. With no handler set, the exception is dropped.
 */
#include "Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

namespace {

UnhandledExceptionHandler& handlerSlot()
{
    // A function-local static gives a single handler slot, built on first use.
    static UnhandledExceptionHandler handler;
    return handler;
}

QString demangledName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the raw name from type_info is kept; std::free releases the buffer
    // that __cxa_demangle allocated.
    return status == 0 && name ? QString::fromLatin1(name.get()) : QString::fromLatin1(type.name());
}

// A standard-library exception carried as a RuntimeException, under its own
// type name.
class ForeignException : public RuntimeException {
public:
    ForeignException(QString type, QString message)
        : RuntimeException(std::move(message), 0, captureStack(2))
        , type_(std::move(type))
    {
    }
    QString typeName() const override { return type_; }

private:
    QString type_;
};

void report(const RuntimeException* exception)
{
    if (handlerSlot())
        handlerSlot()(exception);
}

} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    handlerSlot() = std::move(handler);
}

void runGuarded(const std::function<void()>& fn)
{
    // The handler itself may throw; that must not escape into Qt either.
    auto reportSafely = [](const RuntimeException* e) {
        try {
            report(e);
        } catch (...) {
        }
    };
    try {
        fn();
    } catch (const RuntimeException& e) {
        reportSafely(&e);
    } catch (const std::exception& e) {
        // The wrapper lives only in this catch block, so the handler must not keep the pointer
        // after its call returns.
        const ForeignException wrapped(demangledName(typeid(e)), QString::fromLocal8Bit(e.what()));
        reportSafely(&wrapped);
    } catch (...) {
        reportSafely(nullptr);
    }
}

} // namespace platform
