#pragma once

#include "RecordingDesktop.h"
#include "ScriptedSpellChecker.h"

#include <QTemporaryDir>

#include <memory>

// Puts the doubles in place of the desktop for one test: a recording desktop,
// a scripted spell checker, a fresh preferences folder and a fixed identity
// ("wordscout" 1.0). Restores nothing: each test builds a new one.
class TestServices {
public:
    TestServices();
    ~TestServices();

    // The preferences folder, or none to act as a desktop without one.
    void setPreferencesFolderMissing(bool missing) { folderMissing_ = missing; }
    // Makes spell checker creation fail.
    void setSpellCheckerFails(bool fails) { checkerFails_ = fails; }

    QString preferencesFolder() const { return dir_.path(); }
    QString preferencesFile() const;
    void writePreferencesFile(const QByteArray& content) const;
    QByteArray readPreferencesFile() const;

    RecordingDesktop desktop;
    SpellScript spell;

private:
    QTemporaryDir dir_;
    bool folderMissing_ = false;
    bool checkerFails_ = false;
};

// Resets the program's shared state between tests: preference values, the
// preferences table, the main window, the menu bar and the application object.
void resetProgramState();
