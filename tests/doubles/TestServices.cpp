/*
 * Installs the test doubles into the process-wide platform::services() table when constructed, and
 * empties that table again when destroyed, after resetting the program's shared singletons and
 * static preference values. Most of the installed lambdas capture this, so a TestServices must
 * outlive any code that calls through services(). The thread counter is the exception: it is
 * captured by shared pointer, so threads may end after this object.
 */
#include "TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "platform/Transparency.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/CommonPreferencesModule.h"
#include "shell/Menu.h"
#include "shell/PreferencesModule.h"
#include "shell/PreferencesWindow.h"

#include <QFile>

TestServices::TestServices()
{
    platform::Services& s = platform::services();
    s.desktop = &desktop;
    // Each call makes a fresh checker over the same SpellScript, so the calls from every checker
    // land in one script.
    s.createSpellChecker = [this]() -> std::unique_ptr<platform::SpellChecker> {
        if (checkerFails_)
            return nullptr;
        return std::make_unique<ScriptedSpellChecker>(&spell);
    };
    s.identity = {QStringLiteral("wordscout"), 1, 0, QStringLiteral("WdSc")};
    s.preferencesFolder = [this]() -> std::optional<QString> {
        if (folderMissing_)
            return std::nullopt;
        return dir_.path();
    };
    s.resourcesFolder = QString();
    s.websiteAddress = QStringLiteral("www.wordscout.example");
    s.firstScreenSize = [this] { return screenSize; };
    s.setWindowTransparency = [this](QWidget* window, int value) {
        transparencies << value;
        platform::applyTransparency(window, value);
    };
    // The counter rises before the thread exists and falls after its work returns. If creating the
    // thread throws, the counter is lowered again and the exception passes on, so runningThreads()
    // never counts a thread that did not start.
    s.startThread = [running = runningThreads_](std::function<void()> work) {
        ++*running;
        try {
            return std::thread([running, work = std::move(work)] {
                work();
                --*running;
            });
        } catch (...) {
            --*running;
            throw;
        }
    };
}

TestServices::~TestServices()
{
    // Program state is reset while the doubles are still installed; only then is the whole table
    // replaced with a default-constructed one.
    resetProgramState();
    platform::services() = platform::Services();
}

QString TestServices::preferencesFile() const
{
    return dir_.filePath(QStringLiteral("wordscout"));
}

void TestServices::writePreferencesFile(const QByteArray& content) const
{
    QFile file(preferencesFile());
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray TestServices::readPreferencesFile() const
{
    QFile file(preferencesFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void resetProgramState()
{
    platform::SingleInstance<AboutWindow>::destroy();
    platform::SingleInstance<PreferencesWindow>::destroy();
    platform::SingleInstance<MainWindow>::destroy();
    platform::SingleInstance<Menu>::destroy();
    // The App is deleted and then unregistered, so the next Startup() in a test finds no
    // application left over.
    delete App::instance();
    App::registerInstance(nullptr);
    CommonPreferencesModule::reset();
    PreferencesModule::mainWindowLeft_ = 0;
    PreferencesModule::mainWindowTop_ = 0;
    PreferencesModule::mainWindowWidth_ = 0;
    PreferencesModule::mainWindowHeight_ = 0;
    PreferencesModule::languagePopupMenuIndex_ = 0;
    PreferencesModule::checkForUpdate_ = false;
    PreferencesModule::resetPreferences_ = false;
}
