#include "Benchmarks.h"

#include "LoopbackServer.h"
#include "Stopwatch.h"

#include "platform/AppIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <poll.h>

#include <iterator>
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

// One way to launch: the executable, and for wordscout whether the update
// check is on.
struct Launch {
    QString program;
    bool updateCheck = false;
};

// Milliseconds from starting the launch's program to its first window
// mapped; a negative value when it did not map one. Its update check, when
// on, goes through the proxy at `proxy`.
double timeToMap(MapWatcher& watcher, const Launch& launch, const QString& proxy)
{
    QTemporaryDir config;
    if (launch.updateCheck) {
        QFile preferences(config.filePath(QStringLiteral("wordscout")));
        if (!preferences.open(QIODevice::WriteOnly) || preferences.write("CHECKFORUPDATE = True\n") < 0)
            return -1;
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A first launch: no preferences file of an earlier run.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // A session's own runtime folder (made 0700), as a desktop gives one;
    // without it Qt warns on every launch.
    const QTemporaryDir runtime;
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The update request goes to the loopback server and nowhere else.
    for (const char* name : {"no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY", "http_proxy"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("http_proxy"), QStringLiteral("http://") + proxy);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    watcher.forget();
    const Stopwatch clock;
    run.start(launch.program, {});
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

std::optional<TimeToWindowFigures> measureTimeToWindow(int launches)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    MapWatcher watcher;
    if (!watcher.isReady())
        return std::nullopt;
    // A version file naming the running version: nothing to announce.
    const QString name = QStringLiteral("wordscout");
    const QByteArray body = (name + QLatin1Char(' ') + platform::runningAppIdentity().versionText()).toUtf8();
    const LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    if (!server.listening())
        return std::nullopt;

    const QString folder = QCoreApplication::applicationDirPath();
    const Launch sides[] = {
        {folder + QStringLiteral("/wordscout-bare-window"), false},
        {folder + QStringLiteral("/wordscout"), false},
        {folder + QStringLiteral("/wordscout"), true},
    };
    constexpr int kSides = std::size(sides);
    std::vector<double> samples[kSides];
    // Taking turns, each side first in its turn; the first round warms the
    // file cache and is not kept.
    for (int round = 0; round <= launches; ++round) {
        for (int i = 0; i < kSides; ++i) {
            const int side = (round + i) % kSides;
            const double ms = timeToMap(watcher, sides[side], server.address());
            if (ms < 0)
                return std::nullopt;
            if (round > 0)
                samples[side].push_back(ms);
        }
    }
    TimeToWindowFigures figures;
    figures.bareMs = median(samples[0]);
    figures.programMs = median(samples[1]);
    figures.checkingMs = median(samples[2]);
    figures.samples = launches;
    figures.answered = server.answered();
    return figures;
}
