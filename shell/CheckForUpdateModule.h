#pragma once

// Starts the update check at launch.
namespace CheckForUpdateModule {

// Starts the background update check when the preference asks for it, and
// returns at once.
void checkForUpdate();

// Cancels a check still waiting and waits for its thread to end; at quit, so
// that no thread outlives the application object.
void stopCheckForUpdate();

} // namespace CheckForUpdateModule
