// Start-up and the run from launch to quit: the application object and its
// menu handlers, every way of quitting (each saving exactly once), the
// system's quit signals, and errors in handlers that the program survives.

#include "doubles/Environment.h"
#include "doubles/FileEvents.h"
#include "doubles/TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/Guard.h"
#include "platform/HttpClient.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "platform/WindowSystem.h"
#include "shell/App.h"
#include "shell/CommonPreferencesModule.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace {

// Preferences written before launch, one NAME = value line each; the quit test expects this file
// back with only "0.1" turned into "1.0", so every value here must be one that Main() loads and
// writes out again unchanged.
const QByteArray kSavedBefore = "APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 0.1\nMAINWINDOWLEFT = 40\n"
                                "MAINWINDOWTOP = 60\nMAINWINDOWWIDTH = 400\nMAINWINDOWHEIGHT = 200\n"
                                "LANGUAGEPOPUPMENUINDEX = -1\nCHECKFORUPDATE = False\n";

// Runs Main(); once the main window is on screen, runs `action` once.
// Returns Main()'s status, or -1 when nothing ended the run in time.
int runMainAndThen(const std::function<void()>& action)
{
    // The poll timer keeps firing every 5 ms until Main() returns, so this flag is what limits the
    // action to a single run.
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Until the Open event has built and shown the main window, each tick returns without
        // acting.
        const MainWindow* window = platform::SingleInstance<MainWindow>::existing();
        if (acted || !window || !window->isVisible())
            return;
        acted = true;
        action();
    });
    poll.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    // An exit status of -1 marks a run that no quit route ended within 30 seconds, so callers can
    // tell a hang apart from Main()'s own status of 0.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(30000);
    // Both timers are locals that fire only inside Main()'s event loop and are destroyed on
    // return, so they cannot reach into the next test.
    return Main();
}

// A desktop whose first message box, while open, gets the system's quit
// request; like a modal box, it runs its own event loop until something ends it.
class QuitDuringMessageDesktop : public RecordingDesktop {
public:
    // The base class records the text first, so the box that carries the quit request still
    // appears in the messages list.
    void showMessage(const QString& text) override
    {
        RecordingDesktop::showMessage(text);
        // Only the first box raises the signal; later boxes, such as one shown while quitting,
        // return at once.
        if (asked)
            return;
        asked = true;
        QEventLoop box;
        // The 20 s timer bounds the nested loop if the quit request never ends it, so the run
        // cannot hang in an unanswered box.
        QTimer::singleShot(20000, &box, [&box] { box.exit(); });
        // The signal is raised before the loop starts, so whatever the program does in response is
        // handled inside this nested loop, as it would be under a real modal box.
        std::raise(SIGTERM);
        box.exec();
    }
    bool asked = false;
};

// Counts the times the main window is shown.
class ShowCounter : public QObject {
public:
    // This filters events for every object of qApp, so it must be constructed after the
    // QApplication exists.
    ShowCounter() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<MainWindow*>(watched))
            ++shown;
        // Returning false passes each event on, so counting never blocks a show.
        return false;
    }
    int shown = 0;
};

// Makes the menu texts fail, as a broken catalog would.
class FailingTranslator : public QTranslator {
public:
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        // Only source texts beginning with "CommonMenuModule." throw, with number 5; every other
        // text returns a null string and stays untranslated.
        if (QByteArray(sourceText).startsWith("CommonMenuModule."))
            throw platform::RuntimeException(QStringLiteral("no texts"), 5);
        return QString();
    }
    // A QTranslator with no catalog loaded counts as empty, and installTranslator then reports
    // failure; overriding this lets the install check succeed.
    bool isEmpty() const override { return false; }
};

// Notes when the spell checker it hands out is destroyed.
class NotedSpellChecker : public ScriptedSpellChecker {
public:
    NotedSpellChecker(SpellScript* script, bool* destroyed) : ScriptedSpellChecker(script), destroyed_(destroyed) {}
    // The flag pointer must outlive the checker; the tests keep it in a local that lasts past
    // Main().
    ~NotedSpellChecker() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

// Exists only to carry a signal, so a guarded handler can be fired through Qt's ordinary signal
// path.
class Emitter : public QObject {
    Q_OBJECT
signals:
    void fired();
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every function and every data row, so each row
    // starts from fresh service doubles.
    void init() { services_ = std::make_unique<TestServices>(); }
    void cleanup() { services_.reset(); }

    void startupRegistersAppAndDoesNoLaunchWork();
    void itemsWithoutHandler_data();
    void itemsWithoutHandler();
    void helpItemsOpenTheirPages_data();
    void helpItemsOpenTheirPages();
    void everyQuitRouteSavesOnce_data();
    void everyQuitRouteSavesOnce();
    void errorsInHandlersAreReportedAndTheProgramGoesOn_data();
    void errorsInHandlersAreReportedAndTheProgramGoesOn();
    void quitDuringALaunchMessageShowsNoWindow_data();
    void quitDuringALaunchMessageShowsNoWindow();
    void startupFailureEndsTheRunWithoutTheEventLoop();
    void anUpdateCheckThatCannotStartLetsTheLaunchGoOn();
    void theMainWindowAndItsCheckerEndWithTheRun();
    void xIsChosenOnlyWhenThereAndNothingIsNamed_data();
    void xIsChosenOnlyWhenThereAndNothingIsNamed();

private:
    std::unique_ptr<TestServices> services_;
};

void TestStartup::startupRegistersAppAndDoesNoLaunchWork()
{
    // Checks first that no earlier test left an application object behind, so the non-null check
    // below proves Startup() made one.
    QCOMPARE(App::instance(), nullptr);

    Startup();

    // Which items it gave handlers is checked item by item with the menu bar.
    QVERIFY(App::instance() != nullptr);
    // Start-up does the launch work no sooner than the Open event.
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
    // No page opened and no message shown during start-up.
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestStartup::itemsWithoutHandler_data()
{
    QTest::addColumn<QString>("item");
    // The empty name and the near misses, with a trailing space or an extra letter, show that item
    // names must match exactly; the empty item gets a readable row name.
    for (const char* item : {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "", "AppleHide",
                             "HelpWebsite ", "HelpWebsiteX"})
        QTest::newRow(*item ? item : "empty name") << QString::fromLatin1(item);
}

void TestStartup::itemsWithoutHandler()
{
    QFETCH(QString, item);
    Startup();

    // False means the item is not handled; the checks after it confirm it also caused no desktop
    // call and built no window.
    QCOMPARE(App::instance()->handleMenuItem(item), false);
    QCOMPARE(services_->desktop.calls, QStringList());
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
}

void TestStartup::helpItemsOpenTheirPages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("address");
    QTest::newRow("HelpDocumentation") << "HelpDocumentation" << "makers.test:8080/contentsgrid.php";
    QTest::newRow("HelpTranslate") << "HelpTranslate" << "makers.test:8080/translate.php";
    QTest::newRow("HelpWebsite") << "HelpWebsite" << "makers.test:8080";
    QTest::newRow("HelpContact") << "HelpContact" << "makers.test:8080/contacts.php";
}

void TestStartup::helpItemsOpenTheirPages()
{
    QFETCH(QString, item);
    QFETCH(QString, address);
    // Set before Startup(); each expected address is this base with a page path appended, and the
    // website item opens the base alone.
    platform::services().websiteAddress = QStringLiteral("makers.test:8080");
    Startup();

    QCOMPARE(App::instance()->handleMenuItem(item), true);
    // Exactly one desktop call per item, its address prefixed with "open:".
    QCOMPARE(services_->desktop.calls, QStringList{QStringLiteral("open:") + address});
}

void TestStartup::everyQuitRouteSavesOnce_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("system quit request") << "aevt/quit";
    QTest::newRow("Quit menu item") << "AppleQuit";
    QTest::newRow("main window closed") << "close";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGINT") << "SIGINT";
    QTest::newRow("SIGHUP") << "SIGHUP";
}

void TestStartup::everyQuitRouteSavesOnce()
{
    QFETCH(QString, route);
    // The file written here is what the launch loads, and what the single save must reproduce.
    services_->writePreferencesFile(kSavedBefore);
    // Each time the file is written or replaced.
    FileEvents writes(services_->preferencesFolder(), IN_CLOSE_WRITE | IN_MOVED_TO);
    // The watch uses Linux inotify flags: a direct write closes the file once, and a write to a
    // temporary name followed by a rename gives one move-in event, so either way a single save
    // counts once.
    QVERIFY(writes.watching());
    bool answered = false;

    const int status = runMainAndThen([&] {
        App* app = App::instance();
        // For the close route, close() returns true only when the window accepted the close; for
        // signals, std::raise returns 0 when the signal was sent.
        if (route == QLatin1String("aevt/quit"))
            answered = app->Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("quit"));
        else if (route == QLatin1String("AppleQuit"))
            answered = app->handleMenuItem(route);
        else if (route == QLatin1String("close"))
            answered = platform::SingleInstance<MainWindow>::existing()->close();

        else
            answered = std::raise(route == QLatin1String("SIGTERM") ? SIGTERM
                                  : route == QLatin1String("SIGINT") ? SIGINT
                                                                     : SIGHUP) == 0;
    });

    QCOMPARE(status, 0);
    QVERIFY(answered);
    // The run ended with the main window destroyed.
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
    // Two saves would count 2 and a lost save 0; only events for the file's own name count, so
    // temporary names are ignored.
    QCOMPARE(writes.names().count(QStringLiteral("wordscout")), 1);
    // The values loaded at launch went back, with this version's name lines.
    QCOMPARE(services_->readPreferencesFile(), QByteArray(kSavedBefore).replace("0.1", "1.0"));
    // None of the quit routes should bring up any message or page.
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestStartup::errorsInHandlersAreReportedAndTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("runtime exception") << "runtime";
    QTest::newRow("nil object") << "nil";
    QTest::newRow("standard exception") << "std";
    QTest::newRow("not an exception") << "int";
}

void TestStartup::errorsInHandlersAreReportedAndTheProgramGoesOn()
{
    QFETCH(QString, kind);
    Emitter emitter;
    int handled = 0;
    // The handler runs once per emit and throws every time; for "int", and for any kind whose line
    // above did not throw, it ends with a thrown int, which is no exception class.
    platform::connectGuarded(&emitter, &Emitter::fired, &emitter, [&] {
        ++handled;
        if (kind == QLatin1String("runtime"))
            throw platform::RuntimeException(QStringLiteral("broken"), 7);
        if (kind == QLatin1String("nil"))
            platform::checkNotNil(static_cast<QObject*>(nullptr));
        if (kind == QLatin1String("std"))
            throw std::runtime_error("broken");
        throw 42;
    });
    QStringList seenAfterFirst;
    bool wentOn = false;

    const int status = runMainAndThen([&] {
        emit emitter.fired();
        // A snapshot after the first error shows what a single report does, before the second emit
        // adds to it.
        seenAfterFirst = services_->desktop.calls;
        emit emitter.fired();
        // Reached only if the second emit returned, that is, if the guard caught the error again
        // rather than ending the run.
        wentOn = true;
        App::instance()->quitApplication();
    });

    QCOMPARE(status, 0);
    QVERIFY(wentOn);
    QCOMPARE(handled, 2);
    // One report per error, each brought to the front with a beep.
    QCOMPARE(seenAfterFirst.size(), 3);
    // Each report brings the program to the front, beeps, then shows its message, in that order.
    QCOMPARE(seenAfterFirst.mid(0, 2), QStringList({"front", "beep"}));
    QVERIFY(seenAfterFirst[2].startsWith(QLatin1String("message:")));
    // Two emits give two messages; a report counted twice or lost would change this.
    QCOMPARE(services_->desktop.messages.size(), 2);
    QVERIFY(!services_->desktop.messages[0].isEmpty());
    // And the quit after them still saved.
    QVERIFY(services_->readPreferencesFile().startsWith("APPLICATIONNAME = wordscout\n"));
}

void TestStartup::quitDuringALaunchMessageShowsNoWindow_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<bool>("checkerFails");
    QTest::addColumn<bool>("updateCheckOn");
    QTest::addColumn<QStringList>("messages");

    // The launch's message, then the quit's when it has one.
    const QString noFolder = QStringLiteral("The \"Preferences\" folder does not exist.");
    const QString noChecker = QStringLiteral("The NS spell checker could not be created.");
    // A missing folder is reported at launch and again when the quit tries to save; a failed
    // checker is reported only at launch, so the quit adds nothing.
    QTest::newRow("no preferences folder") << true << false << false << QStringList({noFolder, noFolder});
    QTest::newRow("no spell checker") << false << true << false << QStringList({noChecker});
    QTest::newRow("no preferences folder, update check on")
        << true << false << true << QStringList({noFolder, noFolder});
}

void TestStartup::quitDuringALaunchMessageShowsNoWindow()
{
    QFETCH(bool, folderMissing);
    QFETCH(bool, checkerFails);
    QFETCH(bool, updateCheckOn);
    QFETCH(QStringList, messages);
    QuitDuringMessageDesktop desktop;
    // This desktop replaces the recording one for the whole run, so its list, not
    // services_->desktop, holds the messages.
    platform::services().desktop = &desktop;
    services_->setPreferencesFolderMissing(folderMissing);
    services_->setSpellCheckerFails(checkerFails);
    if (updateCheckOn) {
        // Values read before this launch stand where it reads none: the check
        // is on although the folder is missing.
        const QString earlier = services_->preferencesFile();
        // The values are loaded into the module directly, standing in for a file read during an
        // earlier launch.
        services_->writePreferencesFile("CHECKFORUPDATE = True\n");
        CommonPreferencesModule::loadFile(earlier);
    }
    // Every request the update check makes, whenever it makes one.
    std::atomic<int> requests = 0;
    // Atomic because the update check may make its requests from another thread; the empty body is
    // what each request returns.
    platform::services().httpGet = [&requests](const platform::HttpGetRequest&, std::stop_token) {
        ++requests;
        return QByteArray();
    };
    ShowCounter mainWindow;

    // The action is empty: the quit comes from the first message box, and status 0 shows it ended
    // the run before the 30 s limit.
    QCOMPARE(runMainAndThen([] {}), 0);

    QVERIFY(desktop.asked);
    // The main window was never shown, even though the launch went on after its message.
    QCOMPARE(mainWindow.shown, 0);
    QCOMPARE(desktop.messages, messages);
    // Main() has joined any check it started.
    QCOMPARE(requests.load(), 0);
}

void TestStartup::startupFailureEndsTheRunWithoutTheEventLoop()
{
    FailingTranslator translator;
    // Installed before Main() so the menu texts fail during Startup(), before any event loop runs.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTimer loop;
    loop.setSingleShot(true);
    bool loopRan = false;
    QObject::connect(&loop, &QTimer::timeout, [&] {
        loopRan = true;
        QCoreApplication::exit(99);
    });
    // A zero timer fires only once an event loop runs, and exit(99) would end that loop; so it
    // stays silent only if Main() returns without entering the loop.
    loop.start(0);
    // Without an application object the report goes to the error output.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^Unhandled exception\nType: RuntimeException\nNumber: 5\n")));

    const int status = Main();

    // Removed before the checks, so a failing check, which returns early, cannot leave the
    // translator installed for later tests.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QVERIFY(!loopRan);
    QVERIFY(status != 0);
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
}

void TestStartup::anUpdateCheckThatCannotStartLetsTheLaunchGoOn()
{
    // The saved file turns the update check on, so the launch tries to start it.
    services_->writePreferencesFile(QByteArray(kSavedBefore).replace("CHECKFORUPDATE = False", "CHECKFORUPDATE = True"));
    int starts = 0;
    platform::services().startThread = [&starts](std::function<void()>) -> std::thread {
        ++starts;
        // std::thread's constructor reports a failure to start a thread by throwing this error, so
        // this mimics a thread that cannot be made.
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    bool shown = false;

    const int status = runMainAndThen([&] {
        shown = true;
        App::instance()->quitApplication();
    });

    QCOMPARE(status, 0);
    // One attempt was made, and its failure neither stopped the window from showing nor brought up
    // a message.
    QCOMPARE(starts, 1);
    QVERIFY(shown);
    QCOMPARE(services_->desktop.calls, QStringList());
    // The setting is saved unchanged, so a failed start does not switch the check off.
    QVERIFY(services_->readPreferencesFile().contains("CHECKFORUPDATE = True\n"));
}

void TestStartup::theMainWindowAndItsCheckerEndWithTheRun()
{
    bool checkerDestroyed = false;
    SpellScript script;
    platform::services().createSpellChecker = [&]() -> std::unique_ptr<platform::SpellChecker> {
        // The factory is called during the launch; the flags it points to are locals that outlive
        // Main().
        return std::make_unique<NotedSpellChecker>(&script, &checkerDestroyed);
    };
    bool appAtDestruction = false;
    bool checkerAliveAtStart = false;
    QObject watcher;

    const int status = runMainAndThen([&] {
        MainWindow* window = platform::SingleInstance<MainWindow>::existing();
        checkerAliveAtStart = !checkerDestroyed;
        // The watcher is the context, so the connection is dropped if the watcher goes first; the
        // lambda records whether the application object still existed when the window was
        // destroyed.
        QObject::connect(window, &QObject::destroyed, &watcher, [&] { appAtDestruction = App::instance() != nullptr; });
        App::instance()->quitApplication();
    });

    QCOMPARE(status, 0);
    QVERIFY(checkerAliveAtStart);
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
    QVERIFY(checkerDestroyed);
    // Gone while the application object still stood.
    QVERIFY(appAtDestruction);
}

void TestStartup::xIsChosenOnlyWhenThereAndNothingIsNamed_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("passed");

    const QStringList plain{"wordscout"};
    const QStringList onX{"wordscout", "-platform", "xcb;wayland"};
    QTest::newRow("X display, nothing named") << QByteArray(":0") << QByteArray() << plain << onX;
    // An empty QT_QPA_PLATFORM is treated as unset, so X is still chosen.
    QTest::newRow("empty QT_QPA_PLATFORM names nothing") << QByteArray(":0") << QByteArray("") << plain << onX;
    QTest::newRow("no X display") << QByteArray() << QByteArray() << plain << plain;
    QTest::newRow("QT_QPA_PLATFORM named") << QByteArray(":0") << QByteArray("wayland") << plain << plain;
    const QStringList named{"wordscout", "-platform", "wayland"};
    QTest::newRow("-platform given") << QByteArray(":0") << QByteArray() << named << named;
    const QStringList dashes{"wordscout", "--platform", "offscreen"};
    // Both one-dash and two-dash forms count as naming a window system, and the arguments pass
    // through untouched.
    QTest::newRow("--platform given") << QByteArray(":0") << QByteArray() << dashes << dashes;
}

// The window system is the user's when they name one; else X where there is one.
void TestStartup::xIsChosenOnlyWhenThereAndNothingIsNamed()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);
    QFETCH(QStringList, given);
    QFETCH(QStringList, passed);
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    const QByteArray oldPlatform = qgetenv("QT_QPA_PLATFORM");
    // The old values are restored right after the call, before any check, so a failing row leaves
    // the environment as it found it.
    setEnvironment("DISPLAY", display);
    setEnvironment("QT_QPA_PLATFORM", platform);

    std::vector<QByteArray> texts;
    std::vector<char*> argv;
    for (const QString& argument : given)
        texts.push_back(argument.toUtf8());
    // Every text is built before any pointer is taken; argv and the result point into these texts,
    // which stay alive until the comparison below.
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    const std::vector<char*> result = platform::argumentsChoosingWindowSystem(int(argv.size()), argv.data());

    setEnvironment("DISPLAY", oldDisplay);
    setEnvironment("QT_QPA_PLATFORM", oldPlatform);
    QVERIFY(!result.empty());
    // Like a C argv, the result ends with a null pointer, which the loop below leaves out.
    QCOMPARE(result.back(), nullptr);
    QStringList arguments;
    for (std::size_t i = 0; i + 1 < result.size(); ++i)
        arguments << QString::fromUtf8(result[i]);
    QCOMPARE(arguments, passed);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
