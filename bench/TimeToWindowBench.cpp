#include "Benchmarks.h"

#include "Stopwatch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <poll.h>

#include <memory>
#include <vector>

namespace {

// Watches the X server for top-level windows being mapped.
class MapWatcher {
public:
    MapWatcher() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            free(error);
            return;
        }
        ready_ = true;
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool isReady() const { return ready_; }

    // Drops the events that have arrived so far.
    void forget()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    // Waits until a top-level window is mapped; false after `timeoutMs`.
    bool waitForMap(int timeoutMs)
    {
        const Stopwatch clock;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && reinterpret_cast<xcb_map_notify_event_t*>(event)->event == root_
                    && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                free(event);
                if (mapped)
                    return true;
            }
            const int left = timeoutMs - int(clock.elapsedMs());
            if (left <= 0 || xcb_connection_has_error(connection_))
                return false;
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&descriptor, 1, left);
        }
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    bool ready_ = false;
};

// Milliseconds from starting `program` to its first window mapped; a
// negative value when it did not map one.
double timeToMap(MapWatcher& watcher, const QString& program, const QStringList& arguments)
{
    QTemporaryDir config;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A first launch: no preferences file of an earlier run.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    watcher.forget();
    const Stopwatch clock;
    run.start(program, arguments);
    const bool mapped = run.waitForStarted(30000) && watcher.waitForMap(30000);
    const double ms = clock.elapsedMs();
    run.terminate();
    if (!run.waitForFinished(10000)) {
        run.kill();
        run.waitForFinished();
    }
    return mapped ? ms : -1;
}

} // namespace

std::optional<TimeToWindowFigures> measureTimeToWindow(int repeats)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    MapWatcher watcher;
    if (!watcher.isReady())
        return std::nullopt;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/wordscout");
    const QString bench = QCoreApplication::applicationFilePath();

    std::vector<double> programMs;
    std::vector<double> bareMs;
    // Taking turns; the first pair warms the file cache and is not kept.
    for (int pass = 0; pass <= repeats; ++pass) {
        const double bare = timeToMap(watcher, bench, {QString::fromLatin1(kBareWindowRun)});
        const double ours = timeToMap(watcher, program, {});
        if (bare < 0 || ours < 0)
            return std::nullopt;
        if (pass == 0)
            continue;
        bareMs.push_back(bare);
        programMs.push_back(ours);
    }
    TimeToWindowFigures figures;
    figures.programMs = median(programMs);
    figures.bareMs = median(bareMs);
    figures.samples = int(programMs.size());
    return figures;
}
