// The update check at launch, against real servers on 127.0.0.1.
#include "doubles/LoopbackHttpServer.h"
#include "doubles/TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/ListBox.h"
#include "platform/Services.h"
#include "shell/App.h"
#include "shell/CheckForUpdateModule.h"
#include "shell/PreferencesModule.h"
#include "shell/Startup.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <optional>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// Tests the update check end to end against scripted LoopbackHttpServer instances on 127.0.0.1.
// UpdateCheckSetup fills the global platform services with a program identity, the server address
// and a wrapper around the built HTTP client that records the time-out the check asks for and can
// shorten it. run() starts the check, waits until TestServices counts no running threads, then
// drains posted events so the GUI-thread notice reaches the desktop double. Cases then compare
// what the server saw and which messages were shown; some go through App::Event_Open or Main to
// cover startup and quitting. newVersionMessage builds the expected untranslated notice, whose
// lines are separated by bare carriage returns.
QString newVersionMessage(const QString& name)
{
    return QStringLiteral("Update notification\r\rA new version of ") + name
        + QStringLiteral(" is available online.\rYou can download it right now from our website.");
}

// Apache's own page for a site moved to https, linking to the new place of
// wordscout's version file.
QByteArray apacheMovedPage()
{
    const QByteArray target = "https://www.wordscout.example/wordscout/version.txt";
    // The third argument adds a header line, so it must end in CRLF; the body and the Location
    // header both contain the name wordscout, which the 301 row in reply_data uses to show that a
    // non-200 page naming the program announces nothing.
    return httpResponse("HTTP/1.1 301 Moved Permanently",
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n<title>301 Moved Permanently</title>\n"
        "</head><body>\n<h1>Moved Permanently</h1>\n<p>The document has moved <a href=\"" + target + "\">here</a>.</p>\n"
        "</body></html>\n",
        "Location: " + target + "\r\n");
}

// The HTTP client module that the build puts beside the program.
platform::HttpGet builtHttpClient()
{
    // missingHttpModuleMeansNoCheck loads the same module from an empty folder instead, to get a
    // client without the module.
    return platform::httpClientModule(platform::programModulesFolder());
}

// A running program named `name` at version major.minor, checking for updates
// on `address` with the real HTTP client. `timeout`, when given, replaces the
// check's own so that failure cases end quickly.
class UpdateCheckSetup {
public:
    // The default of 3 s keeps passing cases short; passing std::nullopt leaves the check's own
    // time-out in place.
    UpdateCheckSetup(const QString& name, int major, int minor, const QString& address, std::optional<milliseconds> timeout = 3s)
    {
        platform::Services& s = platform::services();
        s.identity = {name, major, minor, QStringLiteral("WdSc")};
        s.websiteAddress = address;
        // The lambda captures this and runs on the check's worker thread, so the setup must
        // outlive every check it starts, and askedTimeout must be atomic.
        s.httpGet = [this, timeout, get = builtHttpClient()](platform::HttpGetRequest request, std::stop_token stop) {
            // Recorded before any override, so request() can see the 10 s the check asks for even
            // though the server is reached with 3 s.
            askedTimeout = request.timeout;
            if (timeout)
                request.timeout = *timeout;
            return get(request, stop);
        };
        // Each setup registers a fresh App for the check to use.
        App::registerInstance(new App);
        // Turns the check on directly; cases that go through Event_Open set this back to false so
        // that only the preferences file can turn it on.
        PreferencesModule::checkForUpdate_ = true;
    }

    // Runs one check to its end; false when it did not end in time.
    bool run()
    {
        CheckForUpdateModule::checkForUpdate();
        // Gives up after 20000 ms; the result is returned rather than asserted so the caller can
        // clean up before checking it.
        const bool ended = QTest::qWaitFor([this] { return services.runningThreads() == 0; }, 20000);
        // A message is posted to the GUI thread just before the check ends.
        QCoreApplication::processEvents();
        return ended;
    }

    // Returns the notices the desktop double recorded, in the order they were shown.
    QStringList messages() const { return services.desktop.messages; }

    // The time-out the check asked for. Declared first so that it outlives
    // the services, whose end joins a check still running.
    std::atomic<milliseconds> askedTimeout{0ms};
    TestServices services;
};

// Answers one translation key with a text of the test's choosing.
class OneTextTranslator : public QTranslator {
public:
    // The key is compared with the source text, not the context, so the text replaces only that
    // one string.
    OneTextTranslator(QByteArray key, QString text) : key_(std::move(key)), text_(std::move(text)) {}
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        // An empty QString tells Qt this translator has no text for the string, so every other
        // string keeps its source text.
        return key_ == sourceText ? text_ : QString();
    }
    // No .qm file is loaded, so this override makes the translator report content.
    bool isEmpty() const override { return false; }

private:
    QByteArray key_;
    QString text_;
};

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data supplies the rows its namesake
// fetches with QFETCH.
class UpdateCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any case.
    void initTestCase()
    {
        // Loopback traffic must not go through a proxy named by the environment.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // From the rows: the name is lowercased, spaces are dropped and characters that would change
    // the path are percent-encoded, so "My App" becomes /myapp/version.txt and ".." becomes %2E%2E
    // rather than a dot segment. CR and LF are encoded in the target and removed from the
    // User-Agent, which keeps its space; an empty name gives //version.txt and no User-Agent
    // header.
    void request_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArrayList>("userAgent");
        QTest::newRow("spaces and capitals") << QStringLiteral("My App") << QByteArray("/myapp/version.txt") << QByteArrayList{"My App"};
        QTest::newRow("empty name") << QString() << QByteArray("//version.txt") << QByteArrayList{};
        QTest::newRow("slash, dots, query, fragment") << QStringLiteral("a/../b?x#y") << QByteArray("/a%2F..%2Fb%3Fx%23y/version.txt")
                                                      << QByteArrayList{"a/../b?x#y"};
        QTest::newRow("dot segment") << QStringLiteral("..") << QByteArray("/%2E%2E/version.txt") << QByteArrayList{".."};
        QTest::newRow("line breaks") << QStringLiteral("Evil\r\nX-Injected: 1") << QByteArray("/evil%0D%0Ax-injected:1/version.txt")
                                     << QByteArrayList{"EvilX-Injected: 1"};
    }
    void request()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, target);
        QFETCH(QByteArrayList, userAgent);
        // The empty 200 reply announces nothing, so this case looks only at the request.
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "")));
        UpdateCheckSetup setup(name, 1, 0, server.address());
        QVERIFY(setup.run());

        // Exactly one connection: the check neither retries nor opens a second request.
        QCOMPARE(server.connectionCount(), 1);
        const QByteArray head = server.requestHeads().value(0);
        QVERIFY2(head.startsWith("GET "), head.constData());
        QCOMPARE(requestTarget(head), target);
        QCOMPARE(headerValues(head, "User-Agent"), userAgent);
        // A name with CRLF must never split into an extra header line.
        QVERIFY(headerValues(head, "X-Injected").isEmpty());
        QCOMPARE(setup.askedTimeout.load(), milliseconds(10s));
    }

    // The 200 body must hold the name in the same letter case; the two rows where 1.1 is part of
    // the advertised version must not announce; and only a 200 reply counts, whatever other pages
    // say.
    void reply_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("announced");
        const auto ok = [](const QByteArray& body) { return httpResponse("HTTP/1.1 200 OK", body); };
        const QString app = QStringLiteral("My App");
        QTest::newRow("newer version") << app << 2 << 0 << ok("My App 2.1") << true;
        QTest::newRow("running version") << app << 2 << 1 << ok("My App 2.1") << false;
        QTest::newRow("1.1 inside 1.10") << app << 1 << 1 << ok("My App 1.10") << false;
        QTest::newRow("1.1 inside 11.1") << app << 1 << 1 << ok("My App 11.1") << false;
        QTest::newRow("version without the name") << app << 2 << 0 << ok("2.1") << false;
        QTest::newRow("name in other letter case") << app << 2 << 0 << ok("my app 2.1") << false;
        QTest::newRow("empty reply") << app << 2 << 0 << ok("") << false;
        // Only a 200 reply is the version file; other pages can name the program.
        QTest::newRow("301 page linking to the version file") << QStringLiteral("wordscout") << 1 << 0 << apacheMovedPage() << false;
        QTest::newRow("404 page naming the application") << app << 2 << 0
                                                         << httpResponse("HTTP/1.1 404 Not Found", "<h1>Not Found</h1><p>My App 3.0</p>") << false;
        QTest::newRow("500 page naming the application") << app << 2 << 0
                                                         << httpResponse("HTTP/1.1 500 Internal Server Error", "My App 3.0 failed") << false;
        // The explicit length keeps the embedded NULs, which the plain char-pointer constructor
        // would cut at the first byte; 18 covers the literal through its closing NUL.
        QTest::newRow("NUL and invalid UTF-8 before the name") << app << 2 << 0 << ok(QByteArray("\0\xff\xfe\xc3( My App 2.1\0", 18)) << true;
        // 12 bytes: one 0xff byte, the six of "My App", the NUL, then " 2.0"; the NUL sits between
        // the name and the running version 2.0.
        QTest::newRow("NUL between name and running version") << app << 2 << 0 << ok(QByteArray("\xffMy App\0 2.0", 12)) << false;
        // The body is the UTF-8 encoding of the name, so the check must match the name beyond
        // ASCII.
        QTest::newRow("name beyond ASCII") << QStringLiteral("Wörter") << 2 << 0 << ok("W\xc3\xb6rter 2.1") << true;
    }
    void reply()
    {
        QFETCH(QString, name);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QByteArray, response);
        QFETCH(bool, announced);
        LoopbackHttpServer server(LoopbackHttpServer::answer(response));
        UpdateCheckSetup setup(name, major, minor, server.address());
        QVERIFY(setup.run());

        // Either exactly one notice, the untranslated one with the name filled in, or none.
        QCOMPARE(setup.messages(), announced ? QStringList{newVersionMessage(name)} : QStringList{});
    }

    // With two placeholders the second stays literal; with none the translation is shown
    // unchanged.
    void translatedMessageReplacesOnlyTheFirstPlaceholder_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("twice") << QStringLiteral("%APPLICATIONNAME%: neue Version! (%APPLICATIONNAME%)")
                               << QStringLiteral("My App: neue Version! (%APPLICATIONNAME%)");
        QTest::newRow("none") << QStringLiteral("Neue Version verfügbar.") << QStringLiteral("Neue Version verfügbar.");
    }
    void translatedMessageReplacesOnlyTheFirstPlaceholder()
    {
        QFETCH(QString, translation);
        QFETCH(QString, shown);
        // The key is the source text the check translates for its notice.
        OneTextTranslator translator("CheckForUpdateThread.NewVersionAvailableMessage", translation);
        QVERIFY(QCoreApplication::installTranslator(&translator));
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "My App 2.1")));
        UpdateCheckSetup setup(QStringLiteral("My App"), 2, 0, server.address());
        const bool ended = setup.run();
        // Removed right after the run, before any check can return early, so the translation
        // applies to this case only.
        QCoreApplication::removeTranslator(&translator);

        QVERIFY(ended);
        QCOMPARE(setup.messages(), QStringList{shown});
    }

    // Without its HTTP client module the program makes no check: no request,
    // no message, and the window opens as ever.
    void missingHttpModuleMeansNoCheck_data()
    {
        QTest::addColumn<bool>("moduleThere");
        QTest::newRow("module built beside the program") << true;
        QTest::newRow("module missing") << false;
    }
    void missingHttpModuleMeansNoCheck()
    {
        QFETCH(bool, moduleThere);
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "wordscout 9.9")));
        UpdateCheckSetup setup(QStringLiteral("wordscout"), 1, 0, server.address());
        QTemporaryDir emptyFolder;
        QVERIFY(emptyFolder.isValid());
        // Replaces the setup's wrapper with a direct client; in the empty folder no module exists,
        // so the check must not run at all.
        platform::services().httpGet = platform::httpClientModule(moduleThere ? platform::programModulesFolder() : emptyFolder.path());
        setup.services.spell.takeEveryCode = true;
        // With the static flag false, only Event_Open reading this file can turn the check on.
        setup.services.writePreferencesFile("CHECKFORUPDATE = True\n");
        PreferencesModule::checkForUpdate_ = false;

        // Runs the startup path that opens the main window and starts the check.
        App::instance()->Event_Open();
        QVERIFY(QTest::qWaitFor([&] { return setup.services.runningThreads() == 0; }, 20000));
        QCoreApplication::processEvents();

        QVERIFY(MainWindow::instance()->isVisible());
        // With the module there, the one connection and the notice show the file setting was read.
        QCOMPARE(server.connectionCount(), moduleThere ? 1 : 0);
        QCOMPARE(setup.messages(), moduleThere ? QStringList{newVersionMessage(QStringLiteral("wordscout"))} : QStringList{});
    }

    void switchedOffMakesNoThreadAndNoRequest()
    {
        // A server that never answers would keep any started check alive, which the next check
        // would reveal.
        LoopbackHttpServer server(LoopbackHttpServer::neverAnswer());
        UpdateCheckSetup setup(QStringLiteral("My App"), 2, 0, server.address());
        PreferencesModule::checkForUpdate_ = false;
        CheckForUpdateModule::checkForUpdate();

        // A started check would still be waiting on this silent server.
        QCOMPARE(setup.services.runningThreads(), 0);
        // Gives a thread that failed to be counted time to connect before the count is read.
        QTest::qWait(200);
        QCOMPARE(server.connectionCount(), 0);
    }

    // Every one shows nothing; `sentAll` tells whether the server got to send
    // everything it meant to before the client went.
    void brokenServers_data()
    {
        // server picks a handler below; sentAll is compared with handlersCompleted at the end.
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("sentAll");
        QTest::newRow("connection refused") << QStringLiteral("refused") << false;
        QTest::newRow("accepts, never answers") << QStringLiteral("silent") << false;
        QTest::newRow("trickles past the time-out, no name") << QStringLiteral("trickle") << false;
        QTest::newRow("50 MB body, name at the start") << QStringLiteral("flood, name first") << false;
        QTest::newRow("50 MB body, name past 1 MiB") << QStringLiteral("flood, name late") << false;
        QTest::newRow("closes after the name, short of the promised length") << QStringLiteral("cut") << true;
        QTest::newRow("the name, then silence until the time-out") << QStringLiteral("stall") << false;
        QTest::newRow("a length past 64 bits, the name and a newer version, then close") << QStringLiteral("overflow") << true;
    }
    void brokenServers()
    {
        QFETCH(QString, server);
        QFETCH(bool, sentAll);
        // 52428800 is 50 × 1024 × 1024, the promised body length of both flood rows.
        const QByteArray floodHead = "HTTP/1.1 200 OK\r\nContent-Length: 52428800\r\n\r\n";
        LoopbackHttpServer::Handler handler;
        if (server == QLatin1String("silent"))
            handler = LoopbackHttpServer::neverAnswer();
        else if (server == QLatin1String("trickle"))
            handler = LoopbackHttpServer::trickle("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nversion 3.0", ".", 100ms, 50);
        else if (server == QLatin1String("cut"))
            handler = LoopbackHttpServer::answer("HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nMy App 3");
        else if (server == QLatin1String("overflow"))
            handler = LoopbackHttpServer::answer("HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775808\r\n\r\nMy App 3.0");
        else if (server == QLatin1String("stall"))
            handler = [](LoopbackHttpServer::Connection& c) {
                // Sends only "My App " of the 11 promised bytes, then holds the connection for up
                // to 30 s until the client goes.
                if (c.send("HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nMy App "))
                    c.waitForClientClose(30s);
            };
        else if (server == QLatin1String("flood, name first"))
            handler = LoopbackHttpServer::flood(floodHead + "My App 3.0 ", 50 * 1024 * 1024 - 11);
        else if (server == QLatin1String("flood, name late"))
            handler = [floodHead](LoopbackHttpServer::Connection& c) {
                // Past the first MiB the name and a newer version arrive; they are never read.
                if (c.send(floodHead + QByteArray(1024 * 1024 + 10, 'x')))
                    LoopbackHttpServer::flood("My App 3.0", 49 * 1024 * 1024)(c);
            };
        else
            handler = LoopbackHttpServer::answer({});
        LoopbackHttpServer loopback(handler);
        const QString address = server == QLatin1String("refused") ? refusedLoopbackAddress() : loopback.address();
        // The 1 s time-out ends the silent, trickle and stall rows quickly.
        UpdateCheckSetup setup(QStringLiteral("My App"), 2, 0, address, 1s);
        QVERIFY(setup.run());

        QCOMPARE(setup.messages(), QStringList{});
        // Only the cut and overflow servers send everything before the client closes; every other
        // handler is still busy or never ran.
        QCOMPARE(loopback.handlersCompleted(), sentAll ? 1 : 0);
    }

    void redirectIsNotFollowed()
    {
        LoopbackHttpServer target(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 200 OK", "My App 3.0")));
        // The Location header points at a second live server whose reply would announce version
        // 3.0.
        const QByteArray location = "Location: http://" + target.address().toLatin1() + "/myapp/version.txt\r\n";
        LoopbackHttpServer server(LoopbackHttpServer::answer(httpResponse("HTTP/1.1 301 Moved Permanently", "Moved", location)));
        UpdateCheckSetup setup(QStringLiteral("My App"), 2, 0, server.address());
        QVERIFY(setup.run());

        QCOMPARE(setup.messages(), QStringList{});
        // No connection at all proves the redirect was not followed.
        QCOMPARE(target.connectionCount(), 0);
    }

    void trickleEndsAtTheTenSecondTimeOutAndShowsNothing()
    {
        // Fresh bytes every half second for 20 s: only a time-out counted from
        // the start ends the request before the server is done.
        LoopbackHttpServer server(LoopbackHttpServer::trickle(
            "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nMy App 3.0 ", ".", 500ms, 40));
        // std::nullopt keeps the check's own 10 s time-out.
        UpdateCheckSetup setup(QStringLiteral("My App"), 2, 0, server.address(), std::nullopt);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(setup.run());

        // 9500 ms leaves slack below 10 s; the elapsed time is printed on failure.
        QVERIFY2(elapsed.elapsed() >= 9500, qPrintable(QString::number(elapsed.elapsed())));
        // 40 dots at 500 ms take 20 s, so the handler is still sending when the check gives up.
        QCOMPARE(server.handlersCompleted(), 0);
        // The name and a newer version arrived, yet a timed-out reply shows nothing.
        QCOMPARE(setup.messages(), QStringList{});
    }

    void windowKeepsAnsweringWhileTheRequestWaits()
    {
        LoopbackHttpServer server(LoopbackHttpServer::neverAnswer());
        UpdateCheckSetup setup(QStringLiteral("wordscout"), 1, 0, server.address(), std::nullopt);
        setup.services.spell.takeEveryCode = true;
        setup.services.spell.defaultGuesses = {QStringLiteral("hello"), QStringLiteral("help")};
        setup.services.writePreferencesFile("CHECKFORUPDATE = True\n");
        PreferencesModule::checkForUpdate_ = false;

        App::instance()->Event_Open();
        // Waits until the request head has reached the server, so the check is waiting on it.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestHeads().size(), 1, 5000);

        // Typing and a timer both go through the GUI thread's event loop; each
        // is answered while the request still waits on the silent server
        // (well inside its 10 s time-out).
        QLineEdit* field = MainWindow::instance()->MainTextField();
        for (const char c : {'h', 'e', 'l', 'o'})
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c))));
        std::optional<bool> checkWaitingAtTimer;
        // A zero-delay timer runs on a later pass of the event loop and records whether the
        // check's thread is still running then.
        QTimer::singleShot(0, [&] { checkWaitingAtTimer = setup.services.runningThreads() == 1; });
        QTRY_VERIFY_WITH_TIMEOUT(checkWaitingAtTimer.has_value(), 5000);
        // Two entries, the size of defaultGuesses, show the typed word was looked up while the
        // check waited.
        QTRY_COMPARE_WITH_TIMEOUT(MainWindow::instance()->SuggestionsListBox()->listCount(), 2, 5000);

        QCOMPARE(field->text(), QStringLiteral("helo"));
        QVERIFY(*checkWaitingAtTimer);
        // The check is still waiting after all of this, well inside its 10 s time-out.
        QCOMPARE(setup.services.runningThreads(), 1);
        QVERIFY(setup.messages().isEmpty());
    }

    void quitWhileTheRequestWaits()
    {
        // Its own services and the built client with no wrapper, so Main sees the real time-out
        // and startup.
        TestServices services;
        services.spell.takeEveryCode = true;
        services.writePreferencesFile("CHECKFORUPDATE = True\nMAINWINDOWLEFT = 40\n");
        LoopbackHttpServer server(LoopbackHttpServer::neverAnswer());
        platform::services().websiteAddress = server.address();
        platform::services().httpGet = builtHttpClient();

        // Quits as soon as the request waits on the server; gives up after 8 s.
        QElapsedTimer sinceQuit;
        QTimer watch;
        watch.setInterval(20);
        // Polls every 20 ms and quits once, as soon as the server holds the request head; a valid
        // sinceQuit stops it from quitting again.
        connect(&watch, &QTimer::timeout, [&] {
            if (server.requestHeads().size() == 1 && !sinceQuit.isValid()) {
                sinceQuit.start();
                App::instance()->quitApplication();
            }
        });
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // Exit status 99 makes the status check fail if quitting never happens.
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watch.start();
        giveUp.start(8000);

        // Main runs the program's own event loop until it quits.
        const int status = Main();
        // -1 marks that the quit never happened.
        const qint64 quitMs = sinceQuit.isValid() ? sinceQuit.elapsed() : -1;
        watch.stop();
        giveUp.stop();

        QCOMPARE(status, 0);
        qInfo("quit with a request waiting took %lld ms", quitMs);
        // Under 3 s, far below the 10 s time-out, so quitting does not wait for the request to
        // end.
        QVERIFY2(quitMs >= 0 && quitMs < 3000, qPrintable(QString::number(quitMs)));
        QCOMPARE(services.runningThreads(), 0);
        // The client side closes the connection rather than leaving it open after exit.
        QTRY_COMPARE_WITH_TIMEOUT(server.clientClosedCount(), 1, 3000);
        const QByteArray saved = services.readPreferencesFile();
        // Preferences are written on quit; the window position key is present with whatever value
        // was saved.
        QVERIFY2(saved.contains("CHECKFORUPDATE = True\n"), saved.constData());
        QVERIFY2(saved.contains("MAINWINDOWLEFT = "), saved.constData());
        QVERIFY(services.desktop.messages.isEmpty());
    }
};

// Creates the application object and runs every case in the suite.
QTEST_MAIN(UpdateCheckTest)
#include "test_update_check.moc"
