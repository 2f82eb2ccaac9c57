// The application object's own services: the message box from any thread and
// the window that owns it, Apple events that are not the quit request, and
// quitting before the main window was ever made.

#include "doubles/TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/QtDesktop.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "shell/App.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Also notes the thread each message box was shown on.
class ThreadNotingDesktop : public RecordingDesktop {
public:
    // Logs the calling thread before passing the message on to the recording base, so the worker
    // test can check which thread showed the box.
    void showMessage(const QString& text) override
    {
        messageThreads << QThread::currentThread();
        RecordingDesktop::showMessage(text);
    }
    // One entry per shown message, in call order; reset along with the other records in init().
    QList<QThread*> messageThreads;
};

// Runs the event loop until something ends it; after `grace` ms it ends it
// with status 7 itself.
int runEventLoopFor(int grace)
{
    // Single-shot, so exec() returns 7 only if nothing else ended the loop within `grace` ms; an
    // early quit returns its own status instead, such as 0 from quitApplication().
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    timer.start(grace);
    return QCoreApplication::exec();
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh TestServices for each row; platform::services() is then pointed at desktop_
        // before Startup() runs.
        services_ = std::make_unique<TestServices>();
        platform::services().desktop = &desktop_;
        // Assigning rather than recreating keeps desktop_ at the address just stored, while
        // clearing the calls and threads recorded by earlier rows.
        desktop_ = ThreadNotingDesktop();
        Startup();
    }
    // Drops the row's services so no state carries into the next row.
    void cleanup() { services_.reset(); }

    void displayMessageFrontsBeepsAndShows_data();
    void displayMessageFrontsBeepsAndShows();
    void displayMessageFromAWorkerShowsOnTheGuiThread();
    void messageBoxIsOwnedByTheMainWindowOnly_data();
    void messageBoxIsOwnedByTheMainWindowOnly();
    void otherAppleEventsChangeNothing_data();
    void otherAppleEventsChangeNothing();
    void quitBeforeTheMainWindowExists();

private:
    std::unique_ptr<TestServices> services_;
    ThreadNotingDesktop desktop_;
};

void TestApp::displayMessageFrontsBeepsAndShows_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QStringLiteral("Something to say.");
    QTest::newRow("empty text") << QString();
    QTest::newRow("text kept unchanged") << QStringLiteral("  two\nlines & <b>marks</b> %1  ");
}

void TestApp::displayMessageFrontsBeepsAndShows()
{
    QFETCH(QString, text);

    App::instance()->displayMessage(text);

    // The order matters: the app comes to the front and beeps before the message is shown.
    QCOMPARE(desktop_.calls, QStringList({"front", "beep", QStringLiteral("message:") + text}));
    QCOMPARE(desktop_.messages, QStringList{text});
}

void TestApp::displayMessageFromAWorkerShowsOnTheGuiThread()
{
    std::unique_ptr<QThread> worker(QThread::create([] {
        App::instance()->displayMessage(QStringLiteral("A new version is available."));
    }));
    worker->start();
    // Fails after 10 s instead of hanging if the worker never finishes.
    QVERIFY(worker->wait(10000));

    // Nothing was shown on the worker; the box waits for the GUI thread.
    QCOMPARE(desktop_.calls, QStringList());
    // QTRY_COMPARE keeps running the event loop until the queued box reaches the GUI thread, or
    // its timeout passes.
    QTRY_COMPARE(desktop_.calls, QStringList({"front", "beep", "message:A new version is available."}));
    QCOMPARE(desktop_.messageThreads, QList<QThread*>{QThread::currentThread()});
}

void TestApp::messageBoxIsOwnedByTheMainWindowOnly_data()
{
    QTest::addColumn<bool>("launched");
    QTest::newRow("after launch: the main window") << true;
    QTest::newRow("before the main window: nothing") << false;
}

// Whatever window is active, the real box belongs to the main window or, before
// there is one, to no window.
void TestApp::messageBoxIsOwnedByTheMainWindowOnly()
{
    QFETCH(bool, launched);
    platform::QtDesktop desktop;
    // The real desktop, so that an actual modal box appears and its parent can be read.
    platform::services().desktop = &desktop;
    if (launched)
        App::instance()->Event_Open();
    QWidget active;
    active.show();
    active.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&active));

    bool shown = false;
    // Starts as the active window, so a box that never appears, or one owned by the active window,
    // fails the comparison.
    QWidget* owner = &active;
    QTimer closer;
    // displayMessage blocks inside the modal box, so this 20 ms poll finds the box, records its
    // parent and closes it, letting the call return.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = true;
            owner = box->parentWidget();
            box->close();
        }
    });
    closer.start(20);
    App::instance()->displayMessage(QStringLiteral("Whose box is this?"));

    QVERIFY(shown);
    QCOMPARE(owner, launched ? static_cast<QWidget*>(platform::SingleInstance<MainWindow>::existing()) : nullptr);
}

void TestApp::otherAppleEventsChangeNothing_data()
{
    QTest::addColumn<QString>("eventClass");
    QTest::addColumn<QString>("eventId");
    QTest::newRow("aevt/oapp") << "aevt" << "oapp";
    QTest::newRow("aevt/empty") << "aevt" << "";
    QTest::newRow("aevt/quit with more") << "aevt" << "quits";
    QTest::newRow("other class, quit") << "core" << "quit";
    QTest::newRow("swapped") << "quit" << "aevt";
    QTest::newRow("both empty") << "" << "";
}

void TestApp::otherAppleEventsChangeNothing()
{
    QFETCH(QString, eventClass);
    QFETCH(QString, eventId);
    MainWindow* window = MainWindow::instance();
    window->show();
    bool answer = true;
    // Queued to run inside the event loop; answer starts true so a handler that never ran fails
    // the check.
    QTimer::singleShot(0, [&] { answer = App::instance()->Event_HandleAppleEvent(eventClass, eventId); });

    // Status 7 means no event quit the loop during the 100 ms.
    QCOMPARE(runEventLoopFor(100), 7);

    QCOMPARE(answer, false);
    QVERIFY(window->isVisible());
    QCOMPARE(desktop_.calls, QStringList());
    // The event must not have written the preferences file either.
    QVERIFY(!QFile::exists(services_->preferencesFile()));
}

void TestApp::quitBeforeTheMainWindowExists()
{
    // Precondition: no main window exists yet.
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
    QTimer::singleShot(0, [] { App::instance()->quitApplication(); });

    // 0 means the quit request ended the loop, not the 10 s fallback, which would give 7.
    QCOMPARE(runEventLoopFor(10000), 0);

    // Quitting creates the main window but leaves it hidden, with nothing shown on the desktop.
    QVERIFY(platform::SingleInstance<MainWindow>::existing() != nullptr);
    QVERIFY(!platform::SingleInstance<MainWindow>::existing()->isVisible());
    QCOMPARE(desktop_.calls, QStringList());
}

QTEST_MAIN(TestApp)
#include "test_app.moc"
