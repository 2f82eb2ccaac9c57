#include "Benchmarks.h"

#include "BenchProgram.h"
#include "EnchantReference.h"
#include "Stopwatch.h"

#include "lookup/MainWindow.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"

#include <vector>

OpenFigures measureWindowOpen(int repeats)
{
    platform::Services& services = platform::services();
    const platform::SpellCheckerFactory realFactory = services.createSpellChecker;

    // The window asks for its checker just before the probe starts: the time
    // from the checker's arrival to the open window is the probe and the
    // initial selection.
    const Stopwatch* clock = nullptr;
    double createdAt = 0;
    double checkerMs = 0;
    services.createSpellChecker = [&]() -> std::unique_ptr<platform::SpellChecker> {
        const double before = clock->elapsedMs();
        auto checker = realFactory();
        createdAt = clock->elapsedMs();
        checkerMs = createdAt - before;
        return checker;
    };

    OpenFigures figures;
    std::vector<double> probe;
    std::vector<double> checker;
    std::vector<double> open;
    std::vector<double> listing;
    // The first pass warms up the toolkit and the file cache and is not kept.
    for (int pass = 0; pass <= repeats; ++pass) {
        platform::SingleInstance<MainWindow>::destroy();
        forgetWindowPreferences();
        const double listingMs = EnchantReference::timeListing();

        const Stopwatch openClock;
        clock = &openClock;
        MainWindow* window = MainWindow::instance();
        const double openMs = openClock.elapsedMs();
        clock = nullptr;

        figures.rows = window->LanguagePopupMenu()->listCount();
        if (pass == 0)
            continue;
        probe.push_back(openMs - createdAt);
        checker.push_back(checkerMs);
        open.push_back(openMs);
        listing.push_back(listingMs);
    }
    platform::SingleInstance<MainWindow>::destroy();
    forgetWindowPreferences();
    services.createSpellChecker = realFactory;

    figures.probeMs = median(probe);
    figures.checkerMs = median(checker);
    figures.openMs = median(open);
    figures.listingMs = median(listing);
    figures.samples = int(probe.size());
    return figures;
}
