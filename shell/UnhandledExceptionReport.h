#pragma once

#include "platform/RuntimeException.h"

#include <QString>

// The text of the report shown for an error that nothing handled: its type,
// number, message and the first four frames of its stack.
QString unhandledExceptionReport(const platform::RuntimeException* exception);
