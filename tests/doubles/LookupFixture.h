#pragma once

#include "TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/Guard.h"
#include "platform/ListBox.h"
#include "shell/App.h"
#include "shell/PreferencesModule.h"

#include <QStringList>

// What a test of the lookup window starts from: the doubles in place, a
// registered application object, the preference values of a launch without
// a preferences file (-1 everywhere), and every unhandled error recorded by
// its type name instead of being shown.
class LookupFixture {
public:
    LookupFixture()
    {
        App::registerInstance(new App());
        PreferencesModule::mainWindowLeft_ = -1;
        PreferencesModule::mainWindowTop_ = -1;
        PreferencesModule::mainWindowWidth_ = -1;
        PreferencesModule::mainWindowHeight_ = -1;
        PreferencesModule::languagePopupMenuIndex_ = -1;
        platform::setUnhandledExceptionHandler([this](const platform::RuntimeException* e) {
            errors << (e ? e->typeName() : QStringLiteral("unknown"));
        });
    }
    ~LookupFixture() { platform::setUnhandledExceptionHandler(nullptr); }
    LookupFixture(const LookupFixture&) = delete;
    LookupFixture& operator=(const LookupFixture&) = delete;

    // Builds and opens the main window, as the application does at launch.
    MainWindow* open() { return MainWindow::instance(); }

    TestServices services;
    QStringList errors;
};

// The texts of the list's rows, in order.
inline QStringList rowsOf(const platform::ListBox* list)
{
    QStringList rows;
    for (int r = 0; r < list->listCount(); ++r)
        rows << list->cell(r, 0);
    return rows;
}
