#include "Benchmarks.h"

#include "Stopwatch.h"

#include "platform/Services.h"
#include "shell/CheckForUpdateModule.h"
#include "shell/PreferencesModule.h"

#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

// A port on 127.0.0.1 that takes connections (the kernel completes them)
// and never answers: the request waits there until it is cancelled.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return;
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool listening() const { return port_ != 0; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // Whether a client has connected within `limitMs`.
    bool waitForClient(int limitMs) const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, limitMs) > 0 && (p.revents & POLLIN);
    }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

// The longest time between two ticks of a 1 ms timer on the GUI thread.
double longestGapMs(int spanMs)
{
    const Stopwatch clock;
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
    SilentServer server;
    if (!server.listening())
        return std::nullopt;

    StallFigures figures;
    figures.idleMs = longestGapMs(spanMs);

    platform::Services& services = platform::services();
    const QString websiteAddress = services.websiteAddress;
    services.websiteAddress = server.address();
    PreferencesModule::checkForUpdate_ = true;
    CheckForUpdateModule::checkForUpdate();
    const bool waiting = server.waitForClient(5000);
    if (waiting)
        figures.waitingMs = longestGapMs(spanMs);
    CheckForUpdateModule::stopCheckForUpdate();
    PreferencesModule::checkForUpdate_ = false;
    services.websiteAddress = websiteAddress;
    return waiting ? std::optional(figures) : std::nullopt;
}
