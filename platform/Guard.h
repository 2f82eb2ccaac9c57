#pragma once

#include "RuntimeException.h"

#include <QObject>

#include <functional>
#include <utility>

namespace platform {

// Receives every exception that escapes a handler of the program; nullptr
// when what escaped carried no exception object.
using UnhandledExceptionHandler = std::function<void(const RuntimeException*)>;
void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Runs `fn`; whatever it throws goes to the unhandled-exception handler and
// never further, so nothing is thrown through Qt.
void runGuarded(const std::function<void()>& fn);

// QObject::connect with the handler run through runGuarded().
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto&&... args) {
        runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    });
}

} // namespace platform
