/*
 * Measures how much a pending update check stalls the GUI thread, by the longest gap between ticks
 * of a 1 ms timer. A baseline span with no request comes first, then a span after the request
 * reaches a loopback server. The shared update preference and the services' website address are
 * switched for the run and restored afterwards.
 */
#include "Benchmarks.h"

#include "LoopbackServer.h"
#include "Stopwatch.h"

#include "platform/Services.h"
#include "shell/CheckForUpdateModule.h"
#include "shell/PreferencesModule.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// The longest time between two ticks of a 1 ms timer on the GUI thread.
double longestGapMs(int spanMs)
{
    const Stopwatch clock;
    // Starting from the clock's start, the first gap counts too. For example, a tick at 4 ms after
    // one at 1 ms records 3 ms.
    double last = clock.elapsedMs();
    double longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = clock.elapsedMs();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QEventLoop loop;
    // Ticks are only delivered while this loop runs, and the loop ends after `spanMs`.
    QTimer::singleShot(spanMs, &loop, &QEventLoop::quit);
    loop.exec();
    return longest;
}

} // namespace

std::optional<StallFigures> measureUpdateCheckStall(int spanMs)
{
    // The silent server is on loopback: no proxy may stand between.
    for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    const LoopbackServer server;
    if (!server.listening())
        return std::nullopt;

    StallFigures figures;
    figures.idleMs = longestGapMs(spanMs);

    platform::Services& services = platform::services();
    const QString websiteAddress = services.websiteAddress;
    services.websiteAddress = server.address();
    PreferencesModule::checkForUpdate_ = true;
    CheckForUpdateModule::checkForUpdate();
    // If no request connects within 5 s, the waiting span is skipped and the result is nullopt.
    const bool waiting = server.waitForClient(5000);
    if (waiting)
        figures.waitingMs = longestGapMs(spanMs);
    CheckForUpdateModule::stopCheckForUpdate();
    PreferencesModule::checkForUpdate_ = false;
    services.websiteAddress = websiteAddress;
    return waiting ? std::optional(figures) : std::nullopt;
}
