/*
 * A TCP server on an ephemeral loopback port for exercising the update check. The constructor
 * opens and binds the socket. Only when given a response does it start a thread that accepts
 * clients, reads each request head and sends the response. The destructor signals that thread,
 * joins it and closes the socket. Without a response, connections sit unaccepted in the backlog,
 * and waitForClient only reports whether one is pending.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer(QByteArray response) : response_(std::move(response))
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // Binding with a zeroed port lets the kernel pick a free one, which getsockname then reads
    // back. Any failed step leaves port_ at 0, so listening() is false and no thread starts.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0
        || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0)
        return;
    port_ = ntohs(a.sin_port);
    if (!response_.isEmpty())
        thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer()
{
    // The serve loop polls with a 100 ms limit and checks stop_ between polls, so the join waits
    // at most about that long after any client in progress.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0)
        ::close(fd_);
}

QString LoopbackServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

bool LoopbackServer::waitForClient(int limitMs) const
{
    pollfd p{fd_, POLLIN, 0};
    // A readable listening socket means a completed connection is waiting to be accepted.
    return ::poll(&p, 1, limitMs) > 0 && (p.revents & POLLIN);
}

void LoopbackServer::serve()
{
    while (!stop_) {
        pollfd listening{fd_, POLLIN, 0};
        if (::poll(&listening, 1, 100) <= 0)
            continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // The request head ends with an empty line; a client that stops
        // sending before it is dropped after a second.
        QByteArray head;
        char buffer[4096];
        pollfd reading{client, POLLIN, 0};
        // Reads until the blank line that ends the head. A single poll limit of 1000 ms is reused
        // for each read, so a silent client is dropped after a second.
        while (!head.contains("\r\n\r\n") && ::poll(&reading, 1, 1000) > 0) {
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0)
                break;
            head.append(buffer, got);
        }
        // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE. Only a
        // complete send of the whole response counts as answered.
        if (head.contains("\r\n\r\n")
            && ::send(client, response_.constData(), size_t(response_.size()), MSG_NOSIGNAL) == response_.size())
            ++answered_;
        ::close(client);
    }
}
