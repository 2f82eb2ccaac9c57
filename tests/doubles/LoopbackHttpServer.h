#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

// A real HTTP server on 127.0.0.1 (a port of its own) for one test, serving
// connections one after another on its own thread. Each request head is read
// and recorded, then the test's handler answers, or doesn't.
class LoopbackHttpServer {
public:
    class Connection {
    public:
        // Sends all of `bytes`; false once the client has gone or the server stops.
        bool send(const QByteArray& bytes);
        // Waits until the client closes its end (true) or `limit` passes.
        bool waitForClientClose(std::chrono::milliseconds limit);
        // Waits `interval`; false when the server is stopping.
        bool pause(std::chrono::milliseconds interval);

    private:
        friend class LoopbackHttpServer;
        Connection(LoopbackHttpServer* server, int fd) : server_(server), fd_(fd) {}
        void noteClientClosed();
        LoopbackHttpServer* server_;
        int fd_;
        bool closedNoted_ = false;
    };
    using Handler = std::function<void(Connection&)>;

    // Sends `response` as it stands, then closes.
    static Handler answer(QByteArray response);
    // Accepts, reads the request and never answers.
    static Handler neverAnswer();
    // Sends `head`, then `unit` every `interval` for up to `units` times.
    static Handler trickle(QByteArray head, QByteArray unit, std::chrono::milliseconds interval, int units);
    // Sends `head`, then `total` bytes of filler in 64 KiB pieces.
    static Handler flood(QByteArray head, qint64 total);

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "127.0.0.1:PORT"
    QString address() const;
    int connectionCount() const { return connections_; }
    // The request heads received, up to the blank line.
    QList<QByteArray> requestHeads() const;
    // Connections whose client closed its end before the handler was done.
    int clientClosedCount() const { return clientClosed_; }
    // Whether a handler ran to its end (sent all it meant to) on a connection.
    int handlersCompleted() const { return handlersCompleted_; }
    qint64 bytesSent() const { return bytesSent_; }

private:
    void serve();
    void serveConnection(int fd);

    Handler handler_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> clientClosed_{0};
    std::atomic<int> handlersCompleted_{0};
    std::atomic<qint64> bytesSent_{0};
    mutable std::mutex mutex_;
    QList<QByteArray> heads_;
    std::thread thread_;
};

// A loopback address where nothing listens: connecting is refused.
QString refusedLoopbackAddress();

// A complete HTTP/1.1 response with a Content-Length and "Connection: close".
QByteArray httpResponse(const QByteArray& statusLine, const QByteArray& body, const QByteArray& extraHeaders = {});

// The request line's target ("/path") of a recorded head.
QByteArray requestTarget(const QByteArray& head);
// The values of every header named `name` (any letter case) in a recorded head.
QList<QByteArray> headerValues(const QByteArray& head, const QByteArray& name);
