// The report of an error that nothing handled: its text, and that every
// escape from a handler reaches it once and the program goes on.
#include "doubles/TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/Guard.h"
#include "platform/Services.h"
#include "shell/Startup.h"
#include "shell/UnhandledExceptionReport.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

// Needed so std::function can be a Qt Test data column.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// An exception with a stack the test chooses.
class FakeException : public platform::RuntimeException {
public:
    // Passes message, number and stack straight to the base, so each composition row controls
    // every field of the report.
    FakeException(QString message, int number, QStringList stack)
        : RuntimeException(std::move(message), number, std::move(stack))
    {
    }
    // The report's Type line takes this name.
    QString typeName() const override { return QStringLiteral("FakeException"); }
};

// The report lines that App showed, one list per message box.
QList<QStringList> reports(const RecordingDesktop& desktop)
{
    QList<QStringList> result;
    for (const QString& message : desktop.messages) {
        // Only the unhandled-exception boxes are kept, each split into its lines; other messages
        // the desktop records are ignored.
        if (message.startsWith("Unhandled exception"))
            result << message.split('\n');
    }
    return result;
}

// Emitting fired calls the guarded handlers connected below, so the report can be checked right
// after the emit.
class Emitter : public QObject {
    Q_OBJECT
signals:
    void fired();
};

} // namespace

// Handlers of the program's kind that raise errors themselves. Not inlined,
// and the error is not their last call, so each keeps a frame of its own.
[[gnu::noinline]] void raisingHandler()
{
    throw platform::RuntimeException(QStringLiteral("raised here"), 1);
}

[[gnu::noinline]] void nilMeetingHandler(QObject* object)
{
    // On a null object checkNotNil throws, so setObjectName is never reached with null.
    platform::checkNotNil(object)->setObjectName(QStringLiteral("reached"));
}

class UnhandledExceptionTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { resetProgramState(); }

    void composition_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("nil exception") << false << "" << 0 << QStringList() << QStringList({"Unhandled exception"});
        // Only four of the six frames appear: the first after "Stack: " and the next three after
        // "- ".
        QTest::newRow("message x, six stack entries")
            << true << "x" << 12 << QStringList({"s0", "s1", "s2", "s3", "s4", "s5"})
            << QStringList({"Unhandled exception", "Type: FakeException", "Number: 12", "Message: x", "Stack: s0",
                            "- s1", "- s2", "- s3"});
        // An empty message leaves out the Message line, just as an empty stack leaves out every
        // Stack line.
        QTest::newRow("empty message, one entry")
            << true << "" << 0 << QStringList({"only"})
            << QStringList({"Unhandled exception", "Type: FakeException", "Number: 0", "Stack: only"});
        QTest::newRow("empty stack") << true << "gone" << 3 << QStringList()
                                     << QStringList({"Unhandled exception", "Type: FakeException", "Number: 3",
                                                     "Message: gone"});
        QTest::newRow("empty stack and message")
            << true << "" << 0 << QStringList()
            << QStringList({"Unhandled exception", "Type: FakeException", "Number: 0"});
        // The message's newline splits it across two report lines, and an empty frame still gets
        // its "- " prefix.
        QTest::newRow("negative number, message and frame copied unchanged")
            << true << "a\nb" << -7 << QStringList({"f(int)", "", "g"})
            << QStringList({"Unhandled exception", "Type: FakeException", "Number: -7", "Message: a", "b",
                            "Stack: f(int)", "- ", "- g"});
    }

    void composition()
    {
        QFETCH(bool, given);
        QFETCH(QString, message);
        QFETCH(int, number);
        QFETCH(QStringList, stack);
        QFETCH(QStringList, lines);

        const FakeException exception(message, number, stack);
        // A row with given false passes nullptr, which yields only the heading.
        const QString report = unhandledExceptionReport(given ? &exception : nullptr);
        QCOMPARE(report.split('\n'), lines);
        // No trailing newline, so splitting gives no empty last line.
        QVERIFY(!report.endsWith('\n'));
    }

    void whateverEscapesAHandlerIsReported_data()
    {
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QStringList>("head");

        QTest::newRow("program error") << std::function<void()>([] { throw platform::RuntimeException("boom", 3); })
                                       << QStringList({"Unhandled exception", "Type: RuntimeException", "Number: 3",
                                                       "Message: boom"});
        // Meeting a nil object reports the type NilObjectException with number 0.
        QTest::newRow("nil object") << std::function<void()>([] { platform::checkNotNil<QObject>(nullptr); })
                                    << QStringList({"Unhandled exception", "Type: NilObjectException", "Number: 0"});
        // A standard exception reports its C++ type name, number 0 and what() as the message.
        QTest::newRow("standard library") << std::function<void()>([] { throw std::out_of_range("range"); })
                                          << QStringList({"Unhandled exception", "Type: std::out_of_range",
                                                          "Number: 0", "Message: range"});
        // A thrown non-exception value gives only the heading line.
        QTest::newRow("no exception object") << std::function<void()>([] { throw 42; })
                                             << QStringList({"Unhandled exception"});
    }

    void whateverEscapesAHandlerIsReported()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QStringList, head);

        TestServices services;
        Startup();
        installUnhandledExceptionReport();
        // runGuarded must catch what the thrower raises, so the test continues past this call.
        platform::runGuarded(thrower);

        // Exactly three desktop calls are recorded, and the first two are bringing the program to
        // the front and a beep.
        QCOMPARE(services.desktop.calls.size(), 3);
        QCOMPARE(services.desktop.calls.mid(0, 2), QStringList({"front", "beep"}));
        const QList<QStringList> shown = reports(services.desktop);
        QCOMPARE(shown.size(), 1);
        const QStringList& lines = shown[0];
        QCOMPARE(lines.mid(0, head.size()), head);
        // Where a stack was recorded, up to four frames follow, the first as "Stack: ".
        const QStringList frames = lines.mid(head.size());
        QVERIFY(frames.size() <= 4);
        for (int i = 0; i < frames.size(); ++i)
            QVERIFY2(frames[i].startsWith(i == 0 ? "Stack: " : "- "), qPrintable(frames[i]));
        // A head longer than the heading means an exception object was thrown, and then at least
        // one frame must follow.
        if (head.size() > 1)
            QVERIFY(!frames.isEmpty());
    }

    void twoExceptionsInARowGiveTwoReportsAndTheProgramGoesOn()
    {
        TestServices services;
        Startup();
        installUnhandledExceptionReport();

        // Three timer events, as the event loop delivers them: two fail, the third still runs.
        int thrown = 0;
        bool ranAfter = false;
        QTimer timer;
        // A zero-interval timer ticks on each event-loop pass; the first two ticks throw with
        // numbers 1 and 2, and the third sets ranAfter and stops the timer.
        platform::connectGuarded(&timer, &QTimer::timeout, &timer, [&](auto&&...) {
            if (thrown < 2) {
                ++thrown;
                throw platform::RuntimeException(QStringLiteral("failure %1").arg(thrown), thrown);
            }
            ranAfter = true;
            timer.stop();
        });
        timer.start(0);
        QTRY_VERIFY(ranAfter);

        const QList<QStringList> shown = reports(services.desktop);
        QCOMPARE(shown.size(), 2);
        // mid(1, 3) skips the heading and takes the Type, Number and Message lines.
        QCOMPARE(shown[0].mid(1, 3), QStringList({"Type: RuntimeException", "Number: 1", "Message: failure 1"}));
        QCOMPARE(shown[1].mid(1, 3), QStringList({"Type: RuntimeException", "Number: 2", "Message: failure 2"}));
        QCOMPARE(services.desktop.calls.count("beep"), 2);
        // Each of the two reports brings the program to the front and beeps once.
        QCOMPARE(services.desktop.calls.count("front"), 2);
    }

    void aReportThatItselfFailsStaysInsideTheGuard()
    {
        TestServices services;
        Startup();
        installUnhandledExceptionReport();
        // With no desktop to show it on, the report throws in its turn.
        platform::services().desktop = nullptr;

        bool escaped = false;
        try {
            platform::runGuarded([] { throw platform::RuntimeException(QStringLiteral("first"), 1); });
        } catch (...) {
            escaped = true;
        }
        // The report's own failure is caught inside runGuarded as well, so nothing reaches this
        // try.
        QVERIFY(!escaped);

        // As the event loop delivers a handler: a failing tick and its failing
        // report, then the next tick still runs.
        int ticks = 0;
        QTimer timer;
        platform::connectGuarded(&timer, &QTimer::timeout, &timer, [&](auto&&...) {
            if (++ticks == 1)
                throw platform::RuntimeException(QStringLiteral("second"), 2);
            timer.stop();
        });
        timer.start(0);
        // A second tick shows the timer kept running after a failing handler whose report also
        // failed.
        QTRY_COMPARE(ticks, 2);
        // The recording desktop was detached from the services, so it received no message.
        QVERIFY(services.desktop.messages.isEmpty());
    }

    void theStackStartsAtTheRaisingFunction_data()
    {
        QTest::addColumn<QString>("raiser");
        QTest::addColumn<QString>("firstFrame");
        QTest::newRow("program error thrown") << "throw" << "^Stack: raisingHandler\\(\\)$";
        QTest::newRow("nil object met") << "nil" << "^Stack: nilMeetingHandler\\(QObject\\*\\)$";
        // Either of the two MainWindow functions may be the first frame, and each pattern is
        // anchored to the whole line.
        QTest::newRow("word typed without a spell checker")
            << "lookup" << "^Stack: MainWindow::(checkSpelling|MainTextField_TextChange)\\(\\)$";
    }

    void theStackStartsAtTheRaisingFunction()
    {
        QFETCH(QString, raiser);
        QFETCH(QString, firstFrame);
        TestServices services;
        // The spell checker failing makes the typed word raise an error; only the lookup row
        // relies on it.
        services.setSpellCheckerFails(true);
        Startup();
        installUnhandledExceptionReport();
        Emitter emitter;
        if (raiser == "throw")
            platform::connectGuarded(&emitter, &Emitter::fired, &emitter, raisingHandler);
        if (raiser == "nil")
            platform::connectGuarded(&emitter, &Emitter::fired, &emitter, [] { nilMeetingHandler(nullptr); });
        if (raiser == "lookup") {
            QLineEdit* field = MainWindow::instance()->MainTextField();
            // Messages shown while the window was made are cleared, so the later count sees only
            // this report.
            services.desktop.messages.clear();
            platform::connectGuarded(&emitter, &Emitter::fired, &emitter, [field] { field->setText("ab"); });
        }

        emit emitter.fired();

        const QList<QStringList> shown = reports(services.desktop);
        QCOMPARE(shown.size(), 1);
        // Keeps only the stack lines; the first of them must be the raising function, not the
        // guard or the throwing helpers.
        const QStringList stackLines = shown[0].filter(QRegularExpression("^(Stack: |- )"));
        QVERIFY2(!stackLines.isEmpty(), qPrintable(shown[0].join('\n')));
        QVERIFY2(QRegularExpression(firstFrame).match(stackLines[0]).hasMatch(), qPrintable(stackLines.join('\n')));
    }
};

QTEST_MAIN(UnhandledExceptionTest)
#include "test_unhandled_exception.moc"
