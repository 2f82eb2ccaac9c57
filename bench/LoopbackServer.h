#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

// A server on a port of its own on 127.0.0.1. Given no response, it takes
// connections (the kernel completes them) and never answers, so a request
// waits there until it is cancelled. Given a response, it answers each request
// with it at once, on a thread of its own, and closes the connection.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray response = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool listening() const { return port_ != 0; }
    // "127.0.0.1:PORT"
    QString address() const;
    // Whether a client has connected within `limitMs`; only without a response.
    bool waitForClient(int limitMs) const;
    // Requests answered so far.
    int answered() const { return answered_; }

private:
    void serve();

    QByteArray response_;
    int fd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};
