#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Lookup of the program against Enchant's own suggest call, word by word.
struct LookupFigures {
    QString tag;             // the dictionary both asked
    double programMs = 0;    // median: field text set -> list filled
    double enchantMs = 0;    // median: enchant_dict_suggest
    double pairedRatio = 0;  // median of program / Enchant for each pair
    int samples = 0;         // per side
    int disagreements = 0;   // words whose list differs from Enchant's answer
};
// Measures in the main window (built when needed), interleaving the two
// sides and alternating which goes first; none when the checker does not
// take `code`.
std::optional<LookupFigures> measureLookup(const QString& code, const QStringList& words, int rounds);

// Opening the main window with the real checker.
struct OpenFigures {
    double probeMs = 0;    // median: 213-code probe and initial selection
    double checkerMs = 0;  // median: creating the checker (Enchant started, dictionaries listed)
    double openMs = 0;     // median: the whole window built and opened
    double listingMs = 0;  // median: Enchant alone started and listing its dictionaries
    int rows = 0;          // languages the popup offers
    int samples = 0;
};
OpenFigures measureWindowOpen(int repeats);

// The launch's preferences load and window open with an ordinary
// preferences file and with one padded to `largeBytes` by a long last line.
struct LaunchFigures {
    double ordinaryMs = 0; // median
    double largeMs = 0;    // median
    int samples = 0;       // per side
};
// None when the files cannot be written.
std::optional<LaunchFigures> measureLaunchWithLargePreferences(qint64 largeBytes, int repeats);

// Peak resident memory, in MB, of the program run in a process of its own
// (this executable started with kPeakMemoryRun), after one lookup in English
// and one in French; none when that run failed.
inline constexpr char kPeakMemoryRun[] = "--peak-memory-run";
std::optional<double> measurePeakMemoryMb();
// The run itself: the program from launch to quit, with the two lookups once
// its window shows; prints "VmHWM kB: N".
int runProgramForPeakMemory(int argc, char** argv);
