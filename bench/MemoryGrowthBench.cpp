/*
 * Measures resident memory and lookup times over many lookups in one language.
 * runProgramForMemoryGrowth runs in a child process, started with the memory-growth run argument.
 * It types misspellings into the main field after the window shows and prints a single "growth:"
 * line. measureMemoryGrowth starts that child through runInOwnProcess and parses the line back.
 * The print format and the parsing pattern must therefore keep the same fields in the same order.
 */
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Misspellings.h"
#include "Stopwatch.h"

#include "lookup/MainWindow.h"
#include "platform/EnchantDictionarySet.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Long enough for thousands of hunspell lookups on a busy machine.
constexpr int kRunTimeoutMs = 30 * 60 * 1000;

double residentMb()
{
    // A failed read of /proc gives -1 kB, which shows up here as a small negative figure rather
    // than an error.
    return double(processStatusKb("VmRSS")) / 1024.0;
}

} // namespace

int runProgramForMemoryGrowth(int argc, char** argv)
{
    // Expects argv[1] to be the run flag, argv[2] the code and argv[3] the count. A missing code
    // or count becomes empty or 0, and the check below rejects it.
    const QString code = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int lookups = argc > 3 ? std::atoi(argv[3]) : 0;
    return runProgramThen(argc, argv, [code, lookups](MainWindow* window) {
        const QStringList words = misspellingsIn(code);
        // At least two words are needed so that neighbouring lookups differ. More than
        // kMemoryGrowthMidpoint lookups are needed so the midpoint reading is actually taken.
        if (words.size() < 2 || lookups <= kMemoryGrowthMidpoint || !chooseLanguage(window, code)) {
            std::fprintf(stderr, "bench: no \"%s\" dictionary or misspellings for the memory run\n", qPrintable(code));
            return;
        }
        MemoryGrowthFigures figures;
        figures.lookups = lookups;
        figures.launchMb = residentMb();
        QLineEdit* field = window->MainTextField();
        std::vector<double> later;
        later.reserve(size_t(lookups));
        std::vector<double> reopening;
        // One word after another, as a user types one lookup after another;
        // no two in a row are the same, so each one asks the checker.
        for (int i = 0; i < lookups; ++i) {
            const Stopwatch clock;
            const ThreadCpuStopwatch cpu;
            // Words are cycled: with 70 words, lookup 70 uses word 0 again. The one before it was
            // word 69, so the text still changes.
            field->setText(words[i % words.size()]);
            const double ms = clock.elapsedMs();
            const double cpuMs = cpu.elapsedMs();
            // The first lookup also loads the dictionary, so it is reported on its own and left
            // out of the later median and longest figures.
            if (i == 0) {
                figures.firstLookupMs = ms;
                figures.firstMb = residentMb();
                continue;
            }
            later.push_back(ms);
            // With a reopen interval of N, lookups N, 2N, 3N… are collected here. Lookup 0 never
            // is, because it was handled above.
            if (i % platform::EnchantDictionarySet::kSuggestionsBeforeReopen == 0) {
                reopening.push_back(ms);
                figures.reopeningLongestMs = std::max(figures.reopeningLongestMs, ms);
            }
            // CPU time is recorded for the same lookup that set the longest wall time, which shows
            // whether that pause was work or waiting.
            if (ms > figures.longestMs) {
                figures.longestMs = ms;
                figures.longestCpuMs = cpuMs;
            }
            // i + 1 counts lookups done, so the reading is taken after the 500th lookup (i = 499).
            if (i + 1 == kMemoryGrowthMidpoint)
                figures.midMb = residentMb();
        }
        figures.lastMb = residentMb();
        figures.medianMs = median(later);
        figures.reopeningMedianMs = median(reopening);
        // Exactly one line, whose field order the pattern in measureMemoryGrowth relies on.
        // Nothing is printed when the check above fails, so the parent then finds no match.
        std::printf("growth: launch %.3f first %.3f mid %.3f last %.3f firstMs %.3f longestMs %.3f longestCpuMs %.3f "
                    "medianMs %.3f reopeningMedianMs %.3f reopeningLongestMs %.3f\n",
                    figures.launchMb, figures.firstMb, figures.midMb, figures.lastMb, figures.firstLookupMs,
                    figures.longestMs, figures.longestCpuMs, figures.medianMs, figures.reopeningMedianMs,
                    figures.reopeningLongestMs);
    });
}

std::optional<MemoryGrowthFigures> measureMemoryGrowth(const QString& code, int lookups)
{
    // The lookup count travels as text and is read back with atoi in the child.
    const auto output =
        runInOwnProcess({QString::fromLatin1(kMemoryGrowthRun), code, QString::number(lookups)}, kRunTimeoutMs);
    if (!output)
        return std::nullopt;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral(
        "growth: launch (\\S+) first (\\S+) mid (\\S+) last (\\S+) firstMs (\\S+) longestMs (\\S+) longestCpuMs (\\S+) "
        "medianMs (\\S+) reopeningMedianMs (\\S+) reopeningLongestMs (\\S+)")).match(*output);
    // A child that exited normally but printed no growth line, for example because it had no
    // misspellings for the code, also ends here.
    if (!match.hasMatch())
        return std::nullopt;
    MemoryGrowthFigures figures;
    figures.lookups = lookups;
    figures.launchMb = match.captured(1).toDouble();
    figures.firstMb = match.captured(2).toDouble();
    figures.midMb = match.captured(3).toDouble();
    figures.lastMb = match.captured(4).toDouble();
    figures.firstLookupMs = match.captured(5).toDouble();
    figures.longestMs = match.captured(6).toDouble();
    figures.longestCpuMs = match.captured(7).toDouble();
    figures.medianMs = match.captured(8).toDouble();
    figures.reopeningMedianMs = match.captured(9).toDouble();
    figures.reopeningLongestMs = match.captured(10).toDouble();
    return figures;
}
