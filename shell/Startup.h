#pragma once

// Creates the application object with its menu bar, registers it, then
// registers its menu handlers by item name.
void Startup();

// Sends every error that escapes a handler of the program to App's report;
// before there is an application object, to the error output.
void installUnhandledExceptionReport();

// Runs start-up, the event loop from the application's Open event to its
// quit, and the Close event; then destroys the main window and the menu bar.
// Returns the event loop's exit status, or a non-zero one without running the
// loop when start-up failed. Needs a QApplication and the platform services.
int Main();

// The whole program: toolkit, desktop services, Main().
int runWordscout(int argc, char** argv);
