#include "CheckForUpdateModule.h"

#include "CheckForUpdateThread.h"
#include "PreferencesModule.h"

#include <memory>
#include <system_error>
#include <vector>

namespace CheckForUpdateModule {

namespace {

// Held only so that quitting can cancel and join them.
std::vector<std::unique_ptr<CheckForUpdateThread>>& startedChecks()
{
    static std::vector<std::unique_ptr<CheckForUpdateThread>> checks;
    return checks;
}

} // namespace

void checkForUpdate()
{
    if (!PreferencesModule::checkForUpdate_)
        return;
    auto check = std::make_unique<CheckForUpdateThread>();
    try {
        check->Run();
    } catch (const std::system_error&) {
        // The system gave no thread: no check, and the launch goes on.
        return;
    }
    startedChecks().push_back(std::move(check));
}

void stopCheckForUpdate()
{
    auto checks = std::move(startedChecks());
    startedChecks().clear();
    for (const auto& check : checks)
        check->cancel();
    // Destroying each joins its thread.
}

} // namespace CheckForUpdateModule
