#pragma once

#include "RecordingDesktop.h"
#include "ScriptedSpellChecker.h"

#include <QList>
#include <QSize>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

// Puts the doubles in place of the desktop for one test: a recording desktop,
// a scripted spell checker, a fresh preferences folder and a fixed identity
// ("wordscout" 1.0), a 1440 x 900 first screen, window transparencies
// recorded as they are applied, and threads counted while they run. Its end
// resets the program's shared state and empties services(), so each test
// starts from a fresh program.
class TestServices {
public:
    TestServices();
    ~TestServices();

    // The preferences folder, or none to act as a desktop without one.
    void setPreferencesFolderMissing(bool missing) { folderMissing_ = missing; }
    // Makes spell checker creation fail.
    void setSpellCheckerFails(bool fails) { checkerFails_ = fails; }
    // Threads started through services() whose work has not yet returned.
    int runningThreads() const { return *runningThreads_; }

    QString preferencesFolder() const { return dir_.path(); }
    QString preferencesFile() const;
    void writePreferencesFile(const QByteArray& content) const;
    QByteArray readPreferencesFile() const;

    RecordingDesktop desktop;
    SpellScript spell;
    QSize screenSize{1440, 900};
    // Every transparency value applied to any window, in order; the windows
    // still get them.
    QList<int> transparencies;

private:
    QTemporaryDir dir_;
    // Shared with the threads, which may end after this object.
    std::shared_ptr<std::atomic<int>> runningThreads_ = std::make_shared<std::atomic<int>>(0);
    bool folderMissing_ = false;
    bool checkerFails_ = false;
};

// Resets the program's shared state between tests: preference values, the
// preferences table, the About window, the Preferences sheet, the main window,
// the menu bar and the application object.
void resetProgramState();
