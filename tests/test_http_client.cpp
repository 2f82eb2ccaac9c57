// The HTTP client against real, hostile servers on 127.0.0.1.
#include "doubles/LoopbackHttpServer.h"

#include "platform/Folders.h"
#include "platform/HttpClient.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

// Registering the handler type lets it be a QTest data column in
// incompleteTransferGivesNothing_data.
Q_DECLARE_METATYPE(LoopbackHttpServer::Handler)

namespace {

// A GET through the HTTP client module that the build puts beside the program.
QByteArray httpGet(const platform::HttpGetRequest& request, std::stop_token stop = {})
{
    // The module is loaded once for the whole process and every test shares it. The default stop
    // token has no source, so it can never ask for a stop.
    static const platform::HttpGet module = platform::httpClientModule(platform::programModulesFolder());
    return module(request, stop);
}

// No scheme is added here. The proxy test shows that the client sends an address without a scheme
// as http.
platform::HttpGetRequest requestTo(const LoopbackHttpServer& server, const QString& path = QStringLiteral("/app/version.txt"))
{
    platform::HttpGetRequest request;
    request.address = server.address() + path;
    return request;
}

// The process's peak resident memory in KiB since the last reset.
qint64 peakResidentKiB()
{
    // A line reads like "VmHWM:   12345 kB". mid(6) drops the label, and the first field left
    // after trimming is the count, 12345. The result is -1 when the file cannot be read or has no
    // such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// On Linux, writing "5" to clear_refs resets the peak resident size to the current one. It returns
// false when that write fails, so the memory check can be skipped.
bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

class HttpClientTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loopback traffic must not go through a proxy named by the environment.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // Only a 200 reply's body is the file asked for: a redirect page or an
    // error page may well name the program, and gives nothing.
    void onlyASuccessfulReplyGivesItsBody_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("ok") << httpResponse("HTTP/1.1 200 OK", "My App 2.1\n") << QByteArray("My App 2.1\n");
        // HTTP/1.0 with no Content-Length: the body runs to the server closing.
        QTest::newRow("ends at close, no length") << QByteArray("HTTP/1.0 200 OK\r\n\r\nuntil the end") << QByteArray("until the end");
        // The length 6 is given explicitly so the leading NUL is kept. The body must come back
        // byte for byte, with no text decoding.
        QTest::newRow("NUL and invalid UTF-8") << httpResponse("HTTP/1.1 200 OK", QByteArray("\0\xff\xfe\xc3(", 6))
                                               << QByteArray("\0\xff\xfe\xc3(", 6);
        QTest::newRow("moved permanently") << httpResponse("HTTP/1.1 301 Moved Permanently", "<a href=\"https://x/app/version.txt\">here</a>")
                                           << QByteArray();
        QTest::newRow("not found") << httpResponse("HTTP/1.1 404 Not Found", "<h1>No such file</h1>") << QByteArray();
        QTest::newRow("server error") << httpResponse("HTTP/1.1 500 Oops", "broken") << QByteArray();
        QTest::newRow("partial content") << httpResponse("HTTP/1.1 206 Partial Content", "My App 2") << QByteArray();
        QTest::newRow("not found, no length") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\nMy App 2.1") << QByteArray();
    }
    void onlyASuccessfulReplyGivesItsBody()
    {
        QFETCH(QByteArray, response);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server(LoopbackHttpServer::answer(response));
        QCOMPARE(httpGet(requestTo(server)), body);
        // One connection per request: no reply status leads to a retry.
        QCOMPARE(server.connectionCount(), 1);
    }

    void redirectIsNotFollowed()
    {
        LoopbackHttpServer target(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "My App 9.9")));
        // The Location header points at a working server. Its zero connections below show that the
        // redirect is not followed.
        const QByteArray location = "Location: http://" + target.address().toLatin1() + "/app/version.txt\r\n";
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 302 Found", "moved", location)));

        QCOMPARE(httpGet(requestTo(server)), QByteArray());
        QCOMPARE(server.connectionCount(), 1);
        QCOMPARE(target.connectionCount(), 0);
    }

    void userAgentSentOnlyWhenGivenAndOnOneLine_data()
    {
        QTest::addColumn<QString>("userAgent");
        QTest::addColumn<QByteArrayList>("sent");
        QTest::newRow("plain") << QStringLiteral("My App") << QByteArrayList{"My App"};
        QTest::newRow("empty") << QString() << QByteArrayList{};
        // The CR and LF are dropped, so the value stays one header line. The text that followed
        // them never becomes a header of its own.
        QTest::newRow("CR LF inside") << QStringLiteral("Evil\r\nX-Injected: 1\r\n") << QByteArrayList{"EvilX-Injected: 1"};
    }
    void userAgentSentOnlyWhenGivenAndOnOneLine()
    {
        QFETCH(QString, userAgent);
        QFETCH(QByteArrayList, sent);
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "")));
        platform::HttpGetRequest request = requestTo(server);
        request.userAgent = userAgent;
        httpGet(request);

        QCOMPARE(server.requestHeads().size(), 1);
        const QByteArray head = server.requestHeads().first();
        QCOMPARE(headerValues(head, "User-Agent"), sent);
        QVERIFY(headerValues(head, "X-Injected").isEmpty());
    }

    void bodyUpToTheCapIsKeptWhole()
    {
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "wordscout 1.0")));
        platform::HttpGetRequest request = requestTo(server);
        // "wordscout 1.0" is 13 bytes, so the body sits exactly at the cap.
        request.maxBodySize = 13;
        QCOMPARE(httpGet(request), QByteArray("wordscout 1.0"));
    }

    // The default cap, one byte either side of it, however the body's end is
    // told: a declared length, the server closing, or the last chunk.
    void defaultCapHoldsWhateverTheFraming_data()
    {
        QTest::addColumn<QByteArray>("framing");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("kept");
        // 1 MiB is 1048576 bytes, and the loop makes six rows: at the cap and one byte past it,
        // for each of the three framings.
        constexpr qsizetype cap = 1024 * 1024;
        for (const char* framing : {"length", "close", "chunked"}) {
            QTest::addRow("%s, exactly 1 MiB", framing) << QByteArray(framing) << cap << true;
            QTest::addRow("%s, 1 MiB + 1", framing) << QByteArray(framing) << cap + 1 << false;
        }
    }
    void defaultCapHoldsWhateverTheFraming()
    {
        QFETCH(QByteArray, framing);
        QFETCH(qsizetype, size);
        QFETCH(bool, kept);
        const QByteArray body(size, 'v');
        QByteArray response;
        if (framing == "length") {
            response = httpResponse("HTTP/1.1 200 OK", body);
        } else if (framing == "close") {
            response = "HTTP/1.0 200 OK\r\n\r\n" + body;
        } else {
            // Chunks of 64 KiB and a last one of a single byte, when there is one.
            response = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
            // At 1048577 bytes this gives 16 chunks of 65536, each headed by "10000" in hex, and
            // then a chunk of 1 byte. At exactly 1 MiB there are only the 16 chunks.
            for (qsizetype at = 0; at < body.size(); at += 64 * 1024) {
                const QByteArray chunk = body.mid(at, 64 * 1024);
                response += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            }
            response += "0\r\n\r\n";
        }
        LoopbackHttpServer server(LoopbackHttpServer::answer(response));

        const QByteArray got = httpGet(requestTo(server));
        QCOMPARE(got.size(), kept ? size : 0);
        QVERIFY(got == (kept ? body : QByteArray()));
    }

    // A length past the cap is refused as the head arrives: the client goes
    // at once rather than wait for a body it will not keep.
    void declaredLengthPastTheCapEndsTheRequestAtTheHead()
    {
        // The declared 1048577 is one byte past the default cap. No body is sent, and the server
        // waits up to 3 s for the client to hang up.
        LoopbackHttpServer server([](LoopbackHttpServer::Connection& c) {
            if (c.send("HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n"))
                c.waitForClientClose(3s);
        });
        platform::HttpGetRequest request = requestTo(server);
        // The time-out is far above the 2 s allowed below, so a timely close can only come from
        // the length check.
        request.timeout = 20s;

        QCOMPARE(httpGet(request), QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(server.clientClosedCount(), 1, 2000);
    }

    // Part of a reply is no reply: a cut-off version file could name the
    // program without its running version.
    void incompleteTransferGivesNothing_data()
    {
        QTest::addColumn<LoopbackHttpServer::Handler>("handler");
        QTest::addColumn<qsizetype>("maxBodySize");
        // 14 bytes are promised, and "wordscout 1" gives only 11 of them.
        const QByteArray promise14 = "HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n";
        QTest::newRow("closes before the promised length")
            << LoopbackHttpServer::answer(promise14 + "wordscout 1") << qsizetype(1024);
        // The chunk size "e" is 14 in hex, but only 11 bytes follow before the close.
        QTest::newRow("closes inside a chunk")
            << LoopbackHttpServer::answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\ne\r\nwordscout 1") << qsizetype(1024);
        // After 10 bytes of body the server goes quiet for 30 s, and only the 1 s time-out set
        // below ends the wait.
        QTest::newRow("silent after part of the body until the time-out")
            << LoopbackHttpServer::Handler([promise14](LoopbackHttpServer::Connection& c) {
                   if (c.send(promise14 + "wordscout "))
                       c.waitForClientClose(30s);
               })
            << qsizetype(1024);
        // curl takes a length it cannot hold as "read until the connection
        // closes" unless it refuses lengths past the cap.
        QTest::newRow("declares 2^63 bytes, closes after part")
            << LoopbackHttpServer::answer("HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775808\r\n\r\nwordscout 2") << qsizetype(1024);
        QTest::newRow("declares a 20-digit length, closes after part")
            << LoopbackHttpServer::answer("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nwordscout 2") << qsizetype(1024);
        // A complete 13-byte body with a cap of 12 gives nothing, just as a cut-off one does.
        QTest::newRow("complete body beyond the cap")
            << LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "wordscout 1.0")) << qsizetype(12);
    }
    void incompleteTransferGivesNothing()
    {
        QFETCH(LoopbackHttpServer::Handler, handler);
        QFETCH(qsizetype, maxBodySize);
        LoopbackHttpServer server(handler);
        platform::HttpGetRequest request = requestTo(server);
        request.timeout = 1s;
        request.maxBodySize = maxBodySize;
        QCOMPARE(httpGet(request), QByteArray());
        QCOMPARE(server.connectionCount(), 1);
    }

    void goesThroughTheProxyNamedByTheEnvironment()
    {
        LoopbackHttpServer proxy(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "via the proxy")));
        // The .example host has no real address, so the body can only come from the loopback
        // proxy. no_proxy is cleared so it cannot exempt the host.
        qputenv("http_proxy", "http://" + proxy.address().toLatin1());
        for (const char* name : {"no_proxy", "NO_PROXY"})
            qunsetenv(name);
        platform::HttpGetRequest request;
        request.address = QStringLiteral("www.wordscout.example/app/version.txt");
        const QByteArray body = httpGet(request);
        // The variable is removed before any check can fail, so later tests do not inherit it.
        qunsetenv("http_proxy");

        QCOMPARE(body, QByteArray("via the proxy"));
        QCOMPARE(proxy.requestHeads().size(), 1);
        // Through a proxy, the request line carries the absolute URI, with the scheme added.
        QCOMPARE(requestTarget(proxy.requestHeads().first()), QByteArray("http://www.wordscout.example/app/version.txt"));
    }

    // Without a usable module there is no HTTP client: nothing is sent.
    void unusableModuleMakesNoRequest_data()
    {
        QTest::addColumn<QByteArray>("moduleContent");
        QTest::newRow("no module") << QByteArray();
        // A shell script is not a shared library, so loading it fails.
        QTest::newRow("not a library") << QByteArray("#!/bin/sh\n");
    }
    void unusableModuleMakesNoRequest()
    {
        QFETCH(QByteArray, moduleContent);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (!moduleContent.isEmpty()) {
            QFile module(folder.filePath(QStringLiteral("wordscout-http.so")));
            QVERIFY(module.open(QIODevice::WriteOnly) && module.write(moduleContent) == moduleContent.size());
        }
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "My App 2.1")));
        // A fresh module is loaded from the temporary folder, not the shared static one.
        const platform::HttpGet get = platform::httpClientModule(folder.path());

        QCOMPARE(get(requestTo(server), {}), QByteArray());
        QCOMPARE(server.connectionCount(), 0);
    }

    void refusedConnectionGivesNothing()
    {
        platform::HttpGetRequest request;
        request.address = refusedLoopbackAddress() + QStringLiteral("/app/version.txt");
        QCOMPARE(httpGet(request), QByteArray());
    }

    void timeOutBoundsTheWholeRequestAndGivesNothing()
    {
        // Bytes keep coming, each in good time: only a time-out counted from
        // the start ends this before the server is done (about 6 s).
        LoopbackHttpServer server(LoopbackHttpServer::trickle(
            "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nMy App 3.0 ", "x", 100ms, 60));
        platform::HttpGetRequest request = requestTo(server);
        request.timeout = 1s;
        const QByteArray body = httpGet(request);

        QCOMPARE(body, QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(server.clientClosedCount(), 1, 5000);
        // No handler had finished, so the client left while the server was still sending.
        QCOMPARE(server.handlersCompleted(), 0);
    }

    void bodyPastTheCapGivesNothingAndMemoryStaysBounded()
    {
        constexpr qint64 total = 50 * 1024 * 1024;
        // The Content-Length counts the 7 bytes of "My App " sent with the head plus the 50 MiB
        // flood.
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(total + 7) + "\r\n\r\nMy App ";
        LoopbackHttpServer server(LoopbackHttpServer::flood(head, total));
        const bool peakReset = resetPeakResident();
        const qint64 before = peakResidentKiB();

        const QByteArray body = httpGet(requestTo(server));

        QCOMPARE(body, QByteArray());
        // The client stops reading at the cap: the server's sending ends early.
        QTRY_COMPARE_WITH_TIMEOUT(server.clientClosedCount(), 1, 5000);
        // Under 25 MiB sent shows the client hung up early instead of draining the reply.
        QVERIFY(server.bytesSent() < total / 2);
        // The memory bound of 16 MiB of peak growth is checked only when the peak could be reset
        // and read.
        if (peakReset && before > 0) {
            const qint64 growthKiB = peakResidentKiB() - before;
            qInfo("peak memory growth during a 50 MB reply: %lld KiB", growthKiB);
            QVERIFY2(growthKiB < 16 * 1024, qPrintable(QString::number(growthKiB)));
        }
    }

    void stopFromAnotherThreadEndsTheWaitAtOnce()
    {
        LoopbackHttpServer server(LoopbackHttpServer::neverAnswer());
        std::stop_source stop;
        std::atomic<bool> returned{false};
        // A non-empty starting value makes the empty result below prove that httpGet itself
        // returned nothing.
        QByteArray body = "unset";
        std::chrono::steady_clock::time_point returnedAt;
        std::thread worker([&] {
            body = httpGet(requestTo(server), stop.get_token());
            returnedAt = std::chrono::steady_clock::now();
            returned = true;
        });
        // Waiting for the request head makes the stop arrive while the client waits for an answer,
        // not while it connects.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestHeads().size(), 1, 5000);
        QTest::qWait(300); // well into the silent wait
        const auto stoppedAt = std::chrono::steady_clock::now();
        stop.request_stop();
        QTRY_VERIFY_WITH_TIMEOUT(returned, 3000);
        worker.join();

        // returnedAt is written by the worker and read only after join, so its value is visible
        // here.
        const auto latency = std::chrono::duration_cast<std::chrono::microseconds>(returnedAt - stoppedAt);
        qInfo("a stop ended the waiting request after %.2f ms", latency.count() / 1000.0);
        // Woken by the stop itself it takes well under a millisecond; a stop
        // noticed only when a one-second wait runs out takes most of a second.
        QVERIFY2(latency < 250ms, qPrintable(QString::number(latency.count() / 1000.0)));
        QCOMPARE(body, QByteArray());
        QTRY_COMPARE_WITH_TIMEOUT(server.clientClosedCount(), 1, 3000);
    }
};

QTEST_GUILESS_MAIN(HttpClientTest)
#include "test_http_client.moc"
