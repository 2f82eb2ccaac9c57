// The platform's mode timer and window transparency.

#include "platform/ModeTimer.h"
#include "platform/Transparency.h"

#include <QWidget>
#include <QtTest>

using platform::ModeTimer;
using Mode = ModeTimer::Mode;

class TimersAndTransparencyTest : public QObject {
    Q_OBJECT

private slots:
    // The lambda records the mode at the moment action is emitted, so the first comparison shows
    // that a Single timer has already gone back to Off before it emits; the 150 ms wait is more
    // than seven 20 ms periods, so a second shot would have been counted.
    void singleFiresOnceThenReadsOff()
    {
        ModeTimer timer;
        timer.setPeriod(20);
        QSignalSpy fired(&timer, &ModeTimer::action);
        // Starts at Single so the comparison can only pass if the handler actually ran and saw
        // Off.
        Mode modeWhenFired = Mode::Single;
        connect(&timer, &ModeTimer::action, this, [&] { modeWhenFired = timer.mode(); });
        timer.setMode(Mode::Single);
        QVERIFY(fired.wait(5000));
        QCOMPARE(modeWhenFired, Mode::Off);
        QTest::qWait(150);
        QCOMPARE(fired.count(), 1);
        QCOMPARE(timer.mode(), Mode::Off);
    }

    void multipleRepeatsUntilOff()
    {
        ModeTimer timer;
        timer.setPeriod(10);
        QSignalSpy fired(&timer, &ModeTimer::action);
        connect(&timer, &ModeTimer::action, this, [&] {
            // The spy was connected before this lambda, so it is invoked first and already counts
            // the current emission: during the third emission count() is 3, and the timer is
            // stopped from inside its own action.
            if (fired.count() == 3)
                timer.setMode(Mode::Off);
        });
        timer.setMode(Mode::Multiple);
        QTRY_COMPARE_WITH_TIMEOUT(fired.count(), 3, 5000);
        // Ten more 10 ms periods with no fourth emission show that Off ends Multiple mode.
        QTest::qWait(100);
        QCOMPARE(fired.count(), 3);
    }

    void offStopsAPendingShot()
    {
        ModeTimer timer;
        timer.setPeriod(30);
        QSignalSpy fired(&timer, &ModeTimer::action);
        timer.setMode(Mode::Single);
        // Off arrives well before the 30 ms shot is due, and the 150 ms wait covers five periods.
        timer.setMode(Mode::Off);
        QTest::qWait(150);
        QCOMPARE(fired.count(), 0);
    }

    void transparencyIsHeldToItsRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<double>("opacity");
        // Values map linearly onto opacity 1 - value/255 and are clamped to 0..255 first: 153
        // gives 1 - 0.6 = 0.4, -40 reads as 0 and 1000 as 255.
        QTest::newRow("opaque") << 0 << 1.0;
        QTest::newRow("below the range") << -40 << 1.0;
        QTest::newRow("halfway") << 153 << 0.4;
        QTest::newRow("invisible") << 255 << 0.0;
        QTest::newRow("above the range") << 1000 << 0.0;
    }

    void transparencyIsHeldToItsRange()
    {
        QFETCH(int, value);
        QFETCH(double, opacity);
        QWidget window;
        platform::applyTransparency(&window, value);
        // The tolerance allows for rounding of the stored opacity; on failure the actual value is
        // printed.
        QVERIFY2(qAbs(window.windowOpacity() - opacity) < 0.005, qPrintable(QString::number(window.windowOpacity())));
    }
};

QTEST_MAIN(TimersAndTransparencyTest)
#include "test_timers_and_transparency.moc"
