// Figures for the lookup, the window's opening and the program's memory.
// Ends with one line per figure:
//   lookup overhead en: R   (program median / Enchant median)
//   lookup overhead fr: R
//   probe ms: T
//   peak rss MB: M
//   large preferences launch ratio: R   (100 MB file / ordinary file)
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Misspellings.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLookupRounds = 5;
constexpr int kOpenRepeats = 20;
constexpr int kLaunchRepeats = 10;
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], kPeakMemoryRun) == 0)
        return runProgramForPeakMemory(argc, argv);

    QApplication application(argc, argv);
    installBenchServices();
    startProgramWithoutPreferences();

    const OpenFigures open = measureWindowOpen(kOpenRepeats);
    std::printf("window open (%d opens, %d languages listed): probe and initial selection %.3f ms, "
                "checker created %.3f ms, whole window %.3f ms; Enchant listing its dictionaries %.3f ms\n",
                open.samples, open.rows, open.probeMs, open.checkerMs, open.openMs, open.listingMs);

    const auto launch = measureLaunchWithLargePreferences(kLargePreferencesBytes, kLaunchRepeats);
    if (launch)
        std::printf("launch with preferences (%d launches a side): ordinary file %.3f ms, 100 MB file %.3f ms\n",
                    launch->samples, launch->ordinaryMs, launch->largeMs);
    else
        std::printf("launch with preferences: the files could not be written\n");

    const auto english = measureLookup(QStringLiteral("en"), englishMisspellings(), kLookupRounds);
    report(QStringLiteral("en"), english);
    const auto french = measureLookup(QStringLiteral("fr"), frenchMisspellings(), kLookupRounds);
    report(QStringLiteral("fr"), french);

    const auto peakMb = measurePeakMemoryMb();
    if (!peakMb)
        std::printf("peak memory: the program's run failed\n");

    std::printf("%s\n", qPrintable(lookupLine(QStringLiteral("en"), english)));
    std::printf("%s\n", qPrintable(lookupLine(QStringLiteral("fr"), french)));
    std::printf("probe ms: %.2f\n", open.probeMs);
    if (peakMb)
        std::printf("peak rss MB: %.1f\n", *peakMb);
    else
        std::printf("peak rss MB: n/a\n");
    if (launch && launch->ordinaryMs > 0)
        std::printf("large preferences launch ratio: %.3f\n", launch->largeMs / launch->ordinaryMs);
    else
        std::printf("large preferences launch ratio: n/a\n");
    std::fflush(stdout);
    return 0;
}
