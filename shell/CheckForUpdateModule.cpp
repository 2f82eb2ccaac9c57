#include "CheckForUpdateModule.h"

#include "CheckForUpdateThread.h"
#include "PreferencesModule.h"

#include <algorithm>
#include <memory>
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
    check->Run();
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

bool isCheckRunning()
{
    const auto& checks = startedChecks();
    return std::any_of(checks.begin(), checks.end(), [](const auto& check) { return !check->isFinished(); });
}

} // namespace CheckForUpdateModule
