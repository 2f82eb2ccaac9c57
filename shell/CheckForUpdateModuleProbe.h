#pragma once

#include "CheckForUpdateModule.h"

#include <functional>

class CheckForUpdateThread;

// What tests watch and steer of the update check; the program uses none of it.
namespace CheckForUpdateModule {

// Whether a started check has not yet ended.
bool isCheckRunning();

// Replaces how a check's thread is started (a test makes it fail); an empty
// function brings back the real start.
void setThreadStart(std::function<void(CheckForUpdateThread&)> start);

} // namespace CheckForUpdateModule
