/*
 * Measures peak resident memory of a launch that does one English and one French lookup. The
 * lookups run in a child process started with the peak-memory run argument, which prints VmHWM
 * from /proc. The parent starts that child through runInOwnProcess and converts the printed kB
 * figure to MB.
 */
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Misspellings.h"

#include "lookup/MainWindow.h"
#include "platform/ListBox.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <cstdio>

namespace {

// A lookup counts as done only when the suggestion list has at least one row afterwards.
bool lookUp(MainWindow* window, const QString& code, const QString& word)
{
    if (!chooseLanguage(window, code)) {
        std::fprintf(stderr, "bench: no \"%s\" dictionary for the memory run\n", qPrintable(code));
        return false;
    }
    window->MainTextField()->setText(word);
    return window->SuggestionsListBox()->listCount() > 0;
}

} // namespace

int runProgramForPeakMemory(int argc, char** argv)
{
    // Once the window shows: one lookup in each language, then the figure.
    return runProgramThen(argc, argv, [](MainWindow* window) {
        const bool english = lookUp(window, QStringLiteral("en"), englishMisspellings().first());
        const bool french = lookUp(window, QStringLiteral("fr"), frenchMisspellings().first());
        // Both lookups must have filled the list before anything is printed. Otherwise the parent
        // finds no line and reports none.
        if (english && french)
            std::printf("VmHWM kB: %ld\n", processStatusKb("VmHWM"));
    });
}

std::optional<double> measurePeakMemoryMb()
{
    // The child gets two minutes before it is killed.
    const auto output = runInOwnProcess({QString::fromLatin1(kPeakMemoryRun)}, 120000);
    if (!output)
        return std::nullopt;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("VmHWM kB: (\\d+)")).match(*output);
    if (!match.hasMatch())
        return std::nullopt;
    // kB to MB: 204800 kB gives 200.
    return match.captured(1).toDouble() / 1024.0;
}
