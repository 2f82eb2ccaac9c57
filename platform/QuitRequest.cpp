/*
 * Turns termination signals into a call on the GUI thread. The signal handler only writes one byte
 * to a socket pair, and a QSocketNotifier on the other end runs in the event loop, empties it and
 * calls the handler through runGuarded. The pair is made before any signal action is set, so a
 * signal never writes to -1.
 */
#include "QuitRequest.h"

#include "Guard.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onQuitSignal(int)
{
    // The write can change errno in the middle of whatever code the signal interrupted, so errno
    // is put back.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void installQuitRequestHandler(std::function<void(const QString&, const QString&)> handler)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;

    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char buffer[64];
        bool any = false;
        // Several signals before the notifier runs leave several bytes, and the non-blocking
        // socket is read until it is empty, so they make one call.
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0)
            any = true;
        if (any)
            runGuarded([&] { handler(QStringLiteral("aevt"), QStringLiteral("quit")); });
    });

    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

} // namespace platform
