#pragma once

#include <QString>
#include <QList>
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

// "Multilingual" against the single languages it merges, in the main
// window: each figure is the sum over the words of the median lookup time.
struct MultilingualFigures {
    QStringList languages;         // the single languages, in popup order
    QList<double> singleMs;        // one per language
    double sumOfSinglesMs = 0;
    double slowestSingleMs = 0;
    double multilingualMs = 0;
    int words = 0;
    int rounds = 0;
};
// None when the checker does not take "Multilingual" or a listed language.
std::optional<MultilingualFigures> measureMultilingual(const QStringList& words, int rounds);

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

// The program's resident memory over many lookups in one language, typed
// into the window's field in a process of its own.
struct MemoryGrowthFigures {
    int lookups = 0;
    double launchMb = 0;       // the window shown, no lookup yet
    double firstMb = 0;        // after the first lookup, which loads the dictionary
    double midMb = 0;          // after kMemoryGrowthMidpoint lookups
    double lastMb = 0;         // after all of them
    double firstLookupMs = 0;  // the first lookup, with the dictionary's load
    double longestMs = 0;      // the longest lookup after the first: the longest pause while typing
    double longestCpuMs = 0;   // the GUI thread's CPU time in the lookup that took it longest
    double medianMs = 0;       // of the lookups after the first
    // The lookups at which a dictionary whose provider grows is opened afresh
    // (every kSuggestionsBeforeReopen-th after the first): median and longest.
    double reopeningMedianMs = 0;
    double reopeningLongestMs = 0;
};
inline constexpr int kMemoryGrowthMidpoint = 500;
// None when the checker does not take `code`, there are no misspellings for
// it, or the run failed.
std::optional<MemoryGrowthFigures> measureMemoryGrowth(const QString& code, int lookups);
inline constexpr char kMemoryGrowthRun[] = "--memory-growth-run";
// The run itself (arguments: kMemoryGrowthRun, code, lookups): the program
// from launch to quit, with the lookups once its window shows; prints the
// figures.
int runProgramForMemoryGrowth(int argc, char** argv);

// The GUI thread's longest stall (between ticks of a 1 ms timer) over
// `spanMs`, with no request and while the update check waits on a silent
// server on 127.0.0.1; none when the check never reached that server.
struct StallFigures {
    double idleMs = 0;
    double waitingMs = 0;
};
std::optional<StallFigures> measureUpdateCheckStall(int spanMs);

// From starting a program to its window mapped on the X server: wordscout
// with the update check off, wordscout with it on against a server on
// 127.0.0.1 that answers at once (as the proxy that http_proxy names), and the
// bare Qt window of the same layout (the executable wordscout-bare-window
// beside this one). Each is launched with a fresh preferences folder. None
// without a display, or when a window did not map.
struct TimeToWindowFigures {
    double programMs = 0;  // median, update check off
    double checkingMs = 0; // median, update check on
    double bareMs = 0;     // median
    int samples = 0;       // per side
    int answered = 0;      // update requests the server answered
};
std::optional<TimeToWindowFigures> measureTimeToWindow(int launches);
