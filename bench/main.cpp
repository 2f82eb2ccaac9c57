// Figures for the lookups, the window's opening and mapping, a large preferences
// file, the update check's wait and the program's memory.
// With --launch, only the two figures of the time until the window is mapped.
// Ends with one line per figure:
//   lookup overhead en: R   (program median / Enchant median)
//   lookup overhead fr: R
//   probe ms: T
//   peak rss MB: M
//   memory growth en over 3000 lookups MB: G   (RSS after the last lookup less after the first, which loads the dictionary)
//   longest lookup en ms: P   (the longest pause while typing them, the first lookup left out)
//   memory growth fr over 3000 lookups MB: G
//   longest lookup fr ms: P
//   update check stall ms: S   (longest GUI-thread stall while the request waits)
//   multilingual / sum of languages: R
//   multilingual / slowest language: R
//   window mapped / bare Qt window: R   (or a line saying why it was skipped)
//   window mapped, update check on / bare Qt window: R
//   large preferences launch ratio: R   (100 MB file / ordinary file)
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Misspellings.h"

#include "platform/EnchantDictionarySet.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLookupRounds = 5;
constexpr int kOpenRepeats = 20;
constexpr int kStallSpanMs = 3000;
constexpr int kMultilingualRounds = 3;
constexpr int kLaunchRepeats = 10;
constexpr int kWindowLaunches = 30;
constexpr int kGrowthLookups = 3000;
// Measures only the time until the window is mapped.
constexpr char kLaunchOnly[] = "--launch";

// Ten English and ten French misspellings, for a lookup in every language.
QStringList mixedMisspellings()
{
    return englishMisspellings().mid(0, 10) + frenchMisspellings().mid(0, 10);
}

QString ratioLine(const char* name, double numerator, double denominator)
{
    if (denominator <= 0)
        return QStringLiteral("%1: n/a").arg(QLatin1String(name));
    return QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(numerator / denominator, 0, 'f', 3);
}

constexpr qint64 kLargePreferencesBytes = 100 * 1000 * 1000;

QString lookupLine(const QString& code, const std::optional<LookupFigures>& figures)
{
    if (!figures || figures->enchantMs <= 0)
        return QStringLiteral("lookup overhead %1: n/a").arg(code);
    return QStringLiteral("lookup overhead %1: %2").arg(code).arg(figures->programMs / figures->enchantMs, 0, 'f', 3);
}

void report(const QString& code, const std::optional<LookupFigures>& figures)
{
    if (!figures) {
        std::printf("lookup %s: the spell checker takes no \"%s\"\n", qPrintable(code), qPrintable(code));
        return;
    }
    std::printf("lookup %s (dictionary %s, %d lookups a side): program %.3f ms, Enchant %.3f ms, "
                "ratio of medians %.3f, median of paired ratios %.3f\n",
                qPrintable(code), qPrintable(figures->tag), figures->samples, figures->programMs, figures->enchantMs,
                figures->enchantMs > 0 ? figures->programMs / figures->enchantMs : 0.0, figures->pairedRatio);
    if (figures->disagreements)
        std::printf("lookup %s: the list differed from Enchant's answer for %d words\n", qPrintable(code),
                    figures->disagreements);
}

// Measures the time until the window is mapped, prints its detail line and
// returns the two summary lines: update check off, then on.
QStringList measureLaunchLines()
{
    const QString off = QStringLiteral("window mapped / bare Qt window");
    const QString on = QStringLiteral("window mapped, update check on / bare Qt window");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {off + QStringLiteral(": skipped, no DISPLAY"), on + QStringLiteral(": skipped, no DISPLAY")};
    const auto launch = measureTimeToWindow(kWindowLaunches);
    if (!launch)
        return {off + QStringLiteral(": n/a, a window did not map"), on + QStringLiteral(": n/a, a window did not map")};
    std::printf("exec to window mapped (medians of %d launches a side): wordscout %.1f ms, wordscout with "
                "the update check on %.1f ms (%d requests answered), bare Qt window %.1f ms\n",
                launch->samples, launch->programMs, launch->checkingMs, launch->answered, launch->bareMs);
    return {ratioLine(qPrintable(off), launch->programMs, launch->bareMs),
            launch->answered > 0 ? ratioLine(qPrintable(on), launch->checkingMs, launch->bareMs)
                                 : on + QStringLiteral(": n/a, no update request arrived")};
}

// The growth run of a language whose lookup was measured: its detail line
// and its two summary lines.
QStringList measureGrowthLines(const QString& code, bool measured)
{
    const QString growth = QStringLiteral("memory growth %1 over %2 lookups MB").arg(code).arg(kGrowthLookups);
    const QString longest = QStringLiteral("longest lookup %1 ms").arg(code);
    const auto figures = measured ? measureMemoryGrowth(code, kGrowthLookups) : std::nullopt;
    if (!figures) {
        std::printf("memory growth %s: %s\n", qPrintable(code),
                    measured ? "the program's run failed" : "the spell checker takes no such code");
        return {growth + QStringLiteral(": n/a"), longest + QStringLiteral(": n/a")};
    }
    std::printf("memory growth %s (%d lookups typed into the field, a process of its own): RSS %.1f MB after launch, "
                "%.1f MB after the first lookup (%.1f ms, loads the dictionary), %.1f MB after %d, %.1f MB after %d; "
                "later lookups: median %.2f ms, longest %.2f ms (GUI thread CPU %.2f ms); every %dth, where a dictionary "
                "that grows is opened afresh: median %.2f ms, longest %.2f ms\n",
                qPrintable(code), figures->lookups, figures->launchMb, figures->firstMb, figures->firstLookupMs,
                figures->midMb, kMemoryGrowthMidpoint, figures->lastMb, figures->lookups, figures->medianMs,
                figures->longestMs, figures->longestCpuMs, platform::EnchantDictionarySet::kSuggestionsBeforeReopen,
                figures->reopeningMedianMs, figures->reopeningLongestMs);
    return {QStringLiteral("%1: %2").arg(growth).arg(figures->lastMb - figures->firstMb, 0, 'f', 1),
            QStringLiteral("%1: %2").arg(longest).arg(figures->longestMs, 0, 'f', 1)};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], kPeakMemoryRun) == 0)
        return runProgramForPeakMemory(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kMemoryGrowthRun) == 0)
        return runProgramForMemoryGrowth(argc, argv);

    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kLaunchOnly) == 0) {
        for (const QString& line : measureLaunchLines())
            std::printf("%s\n", qPrintable(line));
        return 0;
    }
    installBenchServices();
    startProgramWithoutPreferences();

    const OpenFigures open = measureWindowOpen(kOpenRepeats);
    std::printf("window open (%d opens, %d languages listed): probe and initial selection %.3f ms, "
                "checker created %.3f ms, whole window %.3f ms; Enchant listing its dictionaries %.3f ms\n",
                open.samples, open.rows, open.probeMs, open.checkerMs, open.openMs, open.listingMs);

    const auto largePreferences = measureLaunchWithLargePreferences(kLargePreferencesBytes, kLaunchRepeats);
    if (largePreferences)
        std::printf("launch with preferences (%d launches a side): ordinary file %.3f ms, 100 MB file %.3f ms\n",
                    largePreferences->samples, largePreferences->ordinaryMs, largePreferences->largeMs);
    else
        std::printf("launch with preferences: the files could not be written\n");

    const auto english = measureLookup(QStringLiteral("en"), englishMisspellings(), kLookupRounds);
    report(QStringLiteral("en"), english);
    const auto french = measureLookup(QStringLiteral("fr"), frenchMisspellings(), kLookupRounds);
    report(QStringLiteral("fr"), french);

    const auto stall = measureUpdateCheckStall(kStallSpanMs);
    if (stall)
        std::printf("update check (%d ms each): longest GUI-thread stall %.2f ms with no request, %.2f ms while "
                    "the request waits on a silent server\n",
                    kStallSpanMs, stall->idleMs, stall->waitingMs);
    else
        std::printf("update check: the request never reached the silent server on 127.0.0.1\n");
    const auto multilingual = measureMultilingual(mixedMisspellings(), kMultilingualRounds);
    if (multilingual) {
        std::printf("multilingual (%d words, median of %d rounds, summed): %.1f ms;", multilingual->words,
                    multilingual->rounds, multilingual->multilingualMs);
        for (qsizetype i = 0; i < multilingual->languages.size(); ++i)
            std::printf(" %s %.1f ms", qPrintable(multilingual->languages[i]), multilingual->singleMs[i]);
        std::printf("\n");
    } else {
        std::printf("multilingual: the spell checker takes no \"Multilingual\" or not every listed language\n");
    }

    const auto peakMb = measurePeakMemoryMb();
    if (!peakMb)
        std::printf("peak memory: the program's run failed\n");
    QStringList growthLines = measureGrowthLines(QStringLiteral("en"), english.has_value());
    growthLines << measureGrowthLines(QStringLiteral("fr"), french.has_value());

    const QStringList launchLines = measureLaunchLines();

    std::printf("%s\n", qPrintable(lookupLine(QStringLiteral("en"), english)));
    std::printf("%s\n", qPrintable(lookupLine(QStringLiteral("fr"), french)));
    std::printf("probe ms: %.2f\n", open.probeMs);
    if (peakMb)
        std::printf("peak rss MB: %.1f\n", *peakMb);
    else
        std::printf("peak rss MB: n/a\n");
    for (const QString& line : growthLines)
        std::printf("%s\n", qPrintable(line));
    if (stall)
        std::printf("update check stall ms: %.2f\n", stall->waitingMs);
    else
        std::printf("update check stall ms: n/a\n");
    std::printf("%s\n", qPrintable(ratioLine("multilingual / sum of languages", multilingual ? multilingual->multilingualMs : 0,
                                              multilingual ? multilingual->sumOfSinglesMs : 0)));
    std::printf("%s\n", qPrintable(ratioLine("multilingual / slowest language", multilingual ? multilingual->multilingualMs : 0,
                                              multilingual ? multilingual->slowestSingleMs : 0)));
    for (const QString& line : launchLines)
        std::printf("%s\n", qPrintable(line));
    std::printf("%s\n", qPrintable(ratioLine("large preferences launch ratio", largePreferences ? largePreferences->largeMs : 0,
                                              largePreferences ? largePreferences->ordinaryMs : 0)));
    std::fflush(stdout);
    return 0;
}
