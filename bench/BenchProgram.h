#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MainWindow;

// The program's real services (Enchant, folders, identity) with a quiet
// desktop. Needs a QApplication.
void installBenchServices();

// The application object as start-up makes it, with every preference value
// unset, as on a first launch; loads no preferences file.
void startProgramWithoutPreferences();

// Marks the main window's place, size and language row as never saved, so
// that the next window opens as on a first launch.
void forgetWindowPreferences();

// Chooses the language popup's row tagged `code`, as the user would; false
// when the spell checker took no such code.
bool chooseLanguage(MainWindow* window, const QString& code);

// A figure of this process's /proc/self/status in kB ("VmRSS", "VmHWM"); -1
// when it cannot be read.
long processStatusKb(const char* field);

// The program from launch to quit in this process: once its window shows,
// `whileShown` runs, then the program quits. Returns Main()'s status.
int runProgramThen(int argc, char** argv, const std::function<void(MainWindow*)>& whileShown);

// This executable started with `arguments` in a process of its own, with a
// fresh preferences folder, so that no earlier run's state comes in; its
// standard output, none when it failed or outlasted `timeoutMs`.
std::optional<QString> runInOwnProcess(const QStringList& arguments, int timeoutMs);
