#pragma once

#include "AppIdentity.h"
#include "HttpGet.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QSize;
class QWidget;

namespace platform {

class Desktop;
class SpellChecker;

// Creates a checker; returns nullptr when none can be had.
using SpellCheckerFactory = std::function<std::unique_ptr<SpellChecker>()>;

// Everything the program takes from the desktop, in one place, so that tests
// can put doubles in its stead. main() fills it with the real services. Only
// the identity and the update check's client come in whole: a file that uses
// another service includes that service's header.
struct Services {
    // Starts with the real transparency and screen size, and nothing else.
    Services();

    Desktop* desktop = nullptr;
    SpellCheckerFactory createSpellChecker;
    AppIdentity identity;
    std::function<std::optional<QString>()> preferencesFolder;
    QString resourcesFolder;
    // The maker's web host, optionally with a port; no scheme, no path.
    QString websiteAddress;
    // Sets a window's transparency, 0 opaque .. 255 invisible.
    std::function<void(QWidget* window, int value)> setWindowTransparency;
    // The whole first screen's size; raises NilObjectException without one.
    std::function<QSize()> firstScreenSize;
    // The update check's HTTP client; without one no request is made.
    HttpGet httpGet;
    // Starts the update check's thread running `work`; throws std::system_error
    // when the system gives no thread.
    std::function<std::thread(std::function<void()> work)> startThread = [](std::function<void()> work) {
        return std::thread(std::move(work));
    };
};

Services& services();

// Fills services() with the real desktop, Enchant, the running program's
// identity and the XDG folders. Needs a QApplication.
void installRealServices();

} // namespace platform
