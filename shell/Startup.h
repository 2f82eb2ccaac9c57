#pragma once

// Creates the application object, equips it with its menu commands and
// registers it. The program declares no document file types.
void Startup();

// Sends every error that escapes a handler of the program to App's report.
void installUnhandledExceptionReport();

// Runs start-up, the event loop from the application's Open event to its
// quit, and the Close event; returns the exit status. Needs a QApplication
// and the platform services.
int Main();

// The whole program: toolkit, desktop services, Main().
int runWordscout(int argc, char** argv);
