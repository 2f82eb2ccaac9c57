/*
 * Helpers shared by the benchmarks for running the program under test: installing its services
 * with a quiet desktop, clearing saved window settings, choosing a language as the user would,
 * reading memory figures from /proc, and running the whole program either in this process or in a
 * child process. runProgramThen drives a launch in this process and quits once the window shows.
 * runInOwnProcess starts this same executable again with a throwaway configuration folder and
 * hands back what it printed.
 */
#include "BenchProgram.h"

#include "QuietDesktop.h"

#include "lookup/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "shell/App.h"
#include "shell/PreferencesModule.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

void installBenchServices()
{
    // Static, so the desktop outlives every use of the pointer stored in the services below.
    static QuietDesktop desktop;
    // The real services go in first and only the desktop is replaced afterwards; in the other
    // order, installRealServices would overwrite the quiet desktop.
    platform::installRealServices();
    platform::services().desktop = &desktop;
    // Qt's per-application paths follow the application name, so they track the program's identity
    // rather than this executable's name.
    QCoreApplication::setApplicationName(platform::services().identity.name);
}

void forgetWindowPreferences()
{
    PreferencesModule::mainWindowLeft_ = -1;
    PreferencesModule::mainWindowTop_ = -1;
    PreferencesModule::mainWindowWidth_ = -1;
    PreferencesModule::mainWindowHeight_ = -1;
    PreferencesModule::languagePopupMenuIndex_ = -1;
}

void startProgramWithoutPreferences()
{
    // Runs after Startup, so that anything Startup set for these preferences is overwritten.
    Startup();
    forgetWindowPreferences();
    PreferencesModule::checkForUpdate_ = false;
}

// Takes the first row whose tag equals `code`. Success is judged by the window's checker language
// after the change, not by the row alone: for "fr", a row tagged "fr" that the checker does not
// accept still returns false.
bool chooseLanguage(MainWindow* window, const QString& code)
{
    platform::PopupMenu* popup = window->LanguagePopupMenu();
    for (int row = 0; row < popup->listCount(); ++row) {
        if (popup->rowTag(row) == code) {
            popup->setListIndex(row);
            return window->checkerLanguage() == code;
        }
    }
    return false;
}

long processStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    // The pattern is built from `field`: for "VmRSS", a line "VmRSS:   51200 kB" yields 51200.
    const QRegularExpression line(QStringLiteral("%1:\\s*(\\d+)\\s*kB").arg(QLatin1String(field)));
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

int runProgramThen(int argc, char** argv, const std::function<void(MainWindow*)>& whileShown)
{
    QApplication application(argc, argv);
    installBenchServices();

    // Parented to the application, so the timer is destroyed with it. It polls every 10 ms because
    // the window appears only while Main() is running.
    auto* poll = new QTimer(&application);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, whileShown] {
        MainWindow* window = platform::SingleInstance<MainWindow>::existing();
        if (!window || !window->isVisible())
            return;
        // Stops before calling `whileShown`, so the callback runs exactly once even if it spins
        // the event loop.
        poll->stop();
        whileShown(window);
        // Flushed before quitting, so a parent reading through a pipe receives everything printed.
        std::fflush(stdout);
        App::instance()->quitApplication();
    });
    poll->start(10);
    return Main();
}

std::optional<QString> runInOwnProcess(const QStringList& arguments, int timeoutMs)
{
    // The folder is deleted when this function returns, after the child has finished.
    QTemporaryDir config;
    if (!config.isValid())
        return std::nullopt;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    run.setProcessEnvironment(environment);
    // The child's error output goes straight to this process's error output; only standard output
    // is captured and returned.
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), arguments);
    if (!run.waitForFinished(timeoutMs)) {
        // On timeout the child is killed and then waited for, so it is reaped before the temporary
        // folder goes away.
        run.kill();
        run.waitForFinished();
        return std::nullopt;
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(run.readAllStandardOutput());
}
