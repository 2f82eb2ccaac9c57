/*
 * Copies argv and adds a pair of platform options only when nothing else names the platform. The
 * static strings keep the added pointers valid after the function returns.
 */
#include "WindowSystem.h"

#include <QtGlobal>

#include <cstring>

namespace platform {

namespace {

bool namesPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // Only the option name is compared, so "-platform=xcb" in a single argument is not seen as
        // naming one.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

} // namespace

std::vector<char*> argumentsChoosingWindowSystem(int argc, char** argv)
{
    // Qt keeps pointers to its arguments for the application's life.
    static char platformOption[] = "-platform";
    static char xFirst[] = "xcb;wayland";

    std::vector<char*> arguments(argv, argv + argc);
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && !namesPlatform(argc, argv)) {
        arguments.push_back(platformOption);
        arguments.push_back(xFirst);
    }
    // A null pointer after the last argument, as argv[argc] is in C.
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace platform
