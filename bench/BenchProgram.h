#pragma once

#include <QString>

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
