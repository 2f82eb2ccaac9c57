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

// Peak resident memory, in MB, of the program run in a process of its own
// (this executable started with kPeakMemoryRun), after one lookup in English
// and one in French; none when that run failed.
inline constexpr char kPeakMemoryRun[] = "--peak-memory-run";
std::optional<double> measurePeakMemoryMb();
// The run itself: the program from launch to quit, with the two lookups once
// its window shows; prints "VmHWM kB: N".
int runProgramForPeakMemory(int argc, char** argv);

// The GUI thread's longest stall (between ticks of a 1 ms timer) over
// `spanMs`, with no request and while the update check waits on a silent
// server on 127.0.0.1; none when the check never reached that server.
struct StallFigures {
    double idleMs = 0;
    double waitingMs = 0;
};
std::optional<StallFigures> measureUpdateCheckStall(int spanMs);
