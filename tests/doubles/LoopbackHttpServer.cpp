/*
 * A one-thread HTTP test server on 127.0.0.1. The constructor binds a kernel-chosen port and
 * starts serve(), which accepts connections one at a time. For each, it records the request head
 * and then hands the connection to the configured handler. The handlers made here talk to the
 * client only through Connection's send, pause and waitForClientClose. These poll in 20 ms steps,
 * so the stop flag set by the destructor ends any of them promptly. Counters record bytes sent,
 * clients that closed early and handlers that completed.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Every wait of the server is bounded: per connection, per send and overall.
constexpr auto kPollStep = 20ms;
constexpr auto kHeadLimit = 5s;
constexpr auto kSendLimit = 60s;
constexpr auto kLifetime = 180s;
constexpr int kMaxConnections = 16;
constexpr qsizetype kMaxHead = 64 * 1024;

// Returns the revents of one poll, or 0 on timeout or error, so callers just test bits and loop.
int pollOne(int fd, short events, std::chrono::milliseconds wait)
{
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(wait.count()));
    return n > 0 ? p.revents : 0;
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

quint16 boundPort(int fd)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

} // namespace

bool LoopbackHttpServer::Connection::send(const QByteArray& bytes)
{
    // Loops until every byte is out, since a send may be partial; each accepted count is added to
    // both done and bytesSent_.
    qsizetype done = 0;
    const auto deadline = Clock::now() + kSendLimit;
    while (done < bytes.size()) {
        if (server_->stop_ || Clock::now() > deadline)
            return false;
        const int events = pollOne(fd_, POLLOUT, kPollStep);
        if (events & (POLLERR | POLLHUP)) {
            noteClientClosed();
            return false;
        }
        if (!(events & POLLOUT))
            continue;
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of SIGPIPE, and that
        // error is counted as the client closing.
        const ssize_t n = ::send(fd_, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            noteClientClosed();
            return false;
        }
        done += n;
        server_->bytesSent_ += n;
    }
    return true;
}

bool LoopbackHttpServer::Connection::waitForClientClose(std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    char buffer[4096];
    while (!server_->stop_ && Clock::now() < deadline) {
        if (!(pollOne(fd_, POLLIN, kPollStep) & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // Whatever the client sends is read and discarded; only end of stream or an error counts
        // as a close.
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            noteClientClosed();
            return true;
        }
    }
    return false;
}

bool LoopbackHttpServer::Connection::pause(std::chrono::milliseconds interval)
{
    const auto deadline = Clock::now() + interval;
    while (Clock::now() < deadline) {
        if (server_->stop_)
            return false;
        // Each sleep lasts at most 20 ms, shortened to the time left, so a stop is seen within one
        // step.
        std::this_thread::sleep_for(std::min<Clock::duration>(kPollStep, deadline - Clock::now()));
    }
    return !server_->stop_;
}

void LoopbackHttpServer::Connection::noteClientClosed()
{
    // Each connection's close is counted at most once, and never after stop, so a shutdown is not
    // taken for a client hang-up.
    if (!closedNoted_ && !server_->stop_) {
        closedNoted_ = true;
        ++server_->clientClosed_;
    }
}

LoopbackHttpServer::Handler LoopbackHttpServer::answer(QByteArray response)
{
    return [response](Connection& c) { return c.send(response); };
}

LoopbackHttpServer::Handler LoopbackHttpServer::neverAnswer()
{
    return [](Connection& c) { c.waitForClientClose(kLifetime); };
}

LoopbackHttpServer::Handler LoopbackHttpServer::trickle(QByteArray head, QByteArray unit, std::chrono::milliseconds interval, int units)
{
    // Sends the head, then each unit after waiting `interval`; for example, 3 units at 100 ms
    // stretch the body over about 300 ms.
    return [=](Connection& c) {
        if (!c.send(head))
            return false;
        for (int i = 0; i < units; ++i) {
            if (!c.pause(interval) || !c.send(unit))
                return false;
        }
        return true;
    };
}

LoopbackHttpServer::Handler LoopbackHttpServer::flood(QByteArray head, qint64 total)
{
    return [=](Connection& c) {
        if (!c.send(head))
            return false;
        const QByteArray piece(64 * 1024, 'x');
        // The body goes out in 64 KiB pieces with the last one cut short; a total of 150 000 gives
        // 65 536, 65 536 and 18 928 bytes.
        for (qint64 sent = 0; sent < total; sent += piece.size()) {
            if (!c.send(piece.left(std::min<qint64>(piece.size(), total - sent))))
                return false;
        }
        return true;
    };
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler)
    : handler_(std::move(handler))
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = loopback(0);
    // Port 0 lets the kernel pick a free port, which boundPort then reads back; failing to listen
    // aborts the run.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0
        || ::listen(listenFd_, 16) != 0)
        qFatal("loopback server: cannot listen on 127.0.0.1");
    port_ = boundPort(listenFd_);
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Once stop_ is set, every server loop ends within one poll step, so the join returns promptly
    // and the listening socket is closed only after the thread is done with it.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

QString LoopbackHttpServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QList<QByteArray> LoopbackHttpServer::requestHeads() const
{
    // The server thread appends to heads_ under this mutex, so the reader takes the same lock and
    // returns a copy.
    std::lock_guard lock(mutex_);
    return heads_;
}

void LoopbackHttpServer::serve()
{
    const auto end = Clock::now() + kLifetime;
    // At most 16 connections are served, one after another; a second client waits in the backlog
    // until the current handler returns.
    while (!stop_ && Clock::now() < end && connections_ < kMaxConnections) {
        if (!(pollOne(listenFd_, POLLIN, kPollStep) & POLLIN))
            continue;
        // Accepted sockets are non-blocking, so recv and send report EAGAIN instead of blocking,
        // and all waiting happens in poll.
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            continue;
        ++connections_;
        serveConnection(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::serveConnection(int fd)
{
    Connection connection(this, fd);
    QByteArray head;
    const auto deadline = Clock::now() + kHeadLimit;
    char buffer[4096];
    while (!stop_ && Clock::now() < deadline && !head.contains("\r\n\r\n") && head.size() < kMaxHead) {
        if (!(pollOne(fd, POLLIN, kPollStep) & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    const qsizetype blank = head.indexOf("\r\n\r\n");
    {
        std::lock_guard lock(mutex_);
        // The head is recorded without its blank line, or whole if the blank line never came; only
        // a complete head reaches the handler.
        heads_ << (blank >= 0 ? head.left(blank) : head);
    }
    if (blank < 0)
        return;
    handler_(connection);
    if (!connection.closedNoted_ && !stop_)
        ++handlersCompleted_;
}

QString refusedLoopbackAddress()
{
    // Bound but never listening: the port stays ours, and connecting to it is refused.
    static const int fd = [] {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in a = loopback(0);
        ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        return s;
    }();
    // The socket is made on the first call only, so every call returns the same refused address.
    return QStringLiteral("127.0.0.1:%1").arg(boundPort(fd));
}

QByteArray httpResponse(const QByteArray& statusLine, const QByteArray& body, const QByteArray& extraHeaders)
{
    // Any extra headers must each end in CRLF, since they come right before the blank line; for
    // example, a body of "hi" gets Content-Length: 2.
    return statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray requestTarget(const QByteArray& head)
{
    // "GET /a?b HTTP/1.1" gives "/a?b"; a request line that splits into any other number of parts
    // gives an empty target.
    const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
    return parts.size() == 3 ? parts[1] : QByteArray();
}

QList<QByteArray> headerValues(const QByteArray& head, const QByteArray& name)
{
    QList<QByteArray> values;
    const QList<QByteArray> lines = head.split('\n');
    // Starts at 1 to skip the request line. Names are compared case-insensitively, and a repeated
    // header gives one trimmed value per line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).toLower() == name.toLower())
            values << line.mid(colon + 1).trimmed();
    }
    return values;
}
