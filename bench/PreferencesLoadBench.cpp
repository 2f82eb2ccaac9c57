/*
 * Times the preferences-dependent part of a launch with an ordinary preferences file and with one
 * padded to a requested size. Both files are written to temporary folders. Each timed run points
 * the preferences folder at one of them, throws away the current window and loaded preferences,
 * then loads preferences and builds the window. The real folder, window and preferences state are
 * restored afterwards.
 */
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Stopwatch.h"

#include "lookup/MainWindow.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "shell/CommonPreferencesModule.h"
#include "shell/PreferencesModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace {

// Writes `start`, then `fillerBytes` of 'x' in 1 MiB blocks with a shorter last block, then a
// newline. For 2.5 MiB the blocks are 1, 1 and 0.5 MiB.
bool writeFile(const QString& path, const QByteArray& start, qint64 fillerBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(start) != start.size())
        return false;
    const QByteArray block(1024 * 1024, 'x');
    for (qint64 left = fillerBytes; left > 0; left -= block.size()) {
        if (file.write(block.constData(), qMin<qint64>(left, block.size())) < 0)
            return false;
    }
    return file.write("\n") == 1;
}

// The part of a launch that the preferences file can slow down: loading it,
// then opening the main window with what was loaded.
double timeLaunch(const QString& folder)
{
    // Redirects the preferences lookup to `folder` for the load below.
    platform::services().preferencesFolder = [folder] { return std::optional<QString>(folder); };
    // The old window is destroyed and preferences reset before the clock starts, so instance()
    // builds a new window from what this load reads.
    platform::SingleInstance<MainWindow>::destroy();
    CommonPreferencesModule::reset();
    const Stopwatch clock;
    PreferencesModule::loadPreferences();
    MainWindow::instance();
    return clock.elapsedMs();
}

} // namespace

std::optional<LaunchFigures> measureLaunchWithLargePreferences(qint64 largeBytes, int repeats)
{
    QTemporaryDir ordinary;
    QTemporaryDir large;
    // The preferences file is named after the program's identity, which is the name the load looks
    // for.
    const QString name = platform::services().identity.name;
    const QByteArray lines = "APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 1.0\nMAINWINDOWLEFT = 40\n"
                             "MAINWINDOWTOP = 50\nMAINWINDOWWIDTH = 420\nMAINWINDOWHEIGHT = 160\n"
                             "LANGUAGEPOPUPMENUINDEX = -1\nCHECKFORUPDATE = False\n";
    // The large file repeats the ordinary lines, then "PADDING = " followed by `largeBytes` of
    // filler and a newline. The padding is therefore a single long last line.
    if (!ordinary.isValid() || !large.isValid() || !writeFile(ordinary.filePath(name), lines, 0)
        || !writeFile(large.filePath(name), lines + "PADDING = ", largeBytes))
        return std::nullopt;

    // Saved so that the real preferences folder can be put back once all passes are done.
    const auto realFolder = platform::services().preferencesFolder;
    std::vector<double> ordinaryMs;
    std::vector<double> largeMs;
    // The first pass warms up the toolkit and the file cache and is not kept;
    // the two sides alternate which goes first.
    for (int pass = 0; pass <= repeats; ++pass) {
        const bool ordinaryFirst = pass % 2 == 0;
        const double first = timeLaunch(ordinaryFirst ? ordinary.path() : large.path());
        const double second = timeLaunch(ordinaryFirst ? large.path() : ordinary.path());
        if (pass == 0)
            continue;
        ordinaryMs.push_back(ordinaryFirst ? first : second);
        largeMs.push_back(ordinaryFirst ? second : first);
    }
    // Clears what the last timed run left behind before the real folder returns, so later
    // benchmarks start from a first-launch state.
    platform::SingleInstance<MainWindow>::destroy();
    CommonPreferencesModule::reset();
    forgetWindowPreferences();
    platform::services().preferencesFolder = realFolder;

    LaunchFigures figures;
    figures.ordinaryMs = median(ordinaryMs);
    figures.largeMs = median(largeMs);
    figures.samples = int(ordinaryMs.size());
    return figures;
}
