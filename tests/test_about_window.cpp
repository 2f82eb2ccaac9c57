// The About window: its fade from first showing to close, clicks at each
// stage, centring, the default instance, and its labels.

#include "doubles/TestServices.h"

#include "platform/Guard.h"
#include "platform/Label.h"
#include "platform/ModeTimer.h"
#include "platform/QtDesktop.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "lookup/MainWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QPointer>
#include <QtTest>

using platform::ModeTimer;
using Mode = ModeTimer::Mode;

namespace {

// The values the fade-in applies after the window's Open: 255, 245, ... 5.
QList<int> fadeInValues()
{
    // Gives 26 values: (255 − 5) / 10 + 1.
    QList<int> values;
    for (int v = 255; v >= 5; v -= 10)
        values << v;
    return values;
}

// The values the fade-out applies before it closes: 0, 10, ... 250.
QList<int> fadeOutValues()
{
    // Gives 26 values, 0 through 250.
    QList<int> values;
    for (int v = 0; v <= 250; v += 10)
        values << v;
    return values;
}

AboutWindow* chooseAbout()
{
    App::instance()->handleMenuItem(QStringLiteral("AppleAbout"));
    return platform::SingleInstance<AboutWindow>::existing();
}

// One tick of a timer as the event loop would deliver it: only a running
// timer ticks, and a single-shot one reads Off once it has.
void tick(AboutWindow* w, ModeTimer* timer, void (AboutWindow::*handler)(ModeTimer*))
{
    // A single-shot timer is set Off before its handler runs, as after a real timeout. A handler
    // that starts the next stage's timer then leaves it running.
    QVERIFY2(timer->mode() != Mode::Off, qPrintable(timer->objectName() + QStringLiteral(" ticked while off")));
    if (timer->mode() == Mode::Single)
        timer->setMode(Mode::Off);
    (w->*handler)(timer);
}

void tickFadeIn(AboutWindow* w) { tick(w, w->FadeInTimer(), &AboutWindow::FadeInTimer_Action); }
void tickHold(AboutWindow* w) { tick(w, w->AboutTimer(), &AboutWindow::AboutTimer_Action); }
void tickFadeOut(AboutWindow* w) { tick(w, w->FadeOutTimer(), &AboutWindow::FadeOutTimer_Action); }

void runFadeIn(AboutWindow* w)
{
    // The 100-tick cap ends a fade that never turns its timer off, and the comparison after the
    // loop reports that failure.
    for (int i = 0; i < 100 && w->FadeInTimer()->mode() != Mode::Off; ++i)
        tickFadeIn(w);
    QCOMPARE(w->FadeInTimer()->mode(), Mode::Off);
}

void runFadeOut(AboutWindow* w)
{
    for (int i = 0; i < 100 && w->FadeOutTimer()->mode() != Mode::Off; ++i)
        tickFadeOut(w);
    QCOMPARE(w->FadeOutTimer()->mode(), Mode::Off);
}

void deleteClosedWindows()
{
    // Runs pending deferred deletions now, so a test can see a closed window deleted without
    // returning to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets fresh doubles and a fresh Startup(). cleanup() destroys the doubles, which
    // also resets the program's shared state.
    void init()
    {
        services_ = std::make_unique<TestServices>();
        Startup();
    }
    void cleanup() { services_.reset(); }

    // Drives the whole fade by hand, tick by tick, and checks every transparency applied from
    // construction to close.
    void fadeAppliesEveryValueInOrderThenCloses()
    {
        QPointer<AboutWindow> w = chooseAbout();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(services_->transparencies, QList<int>{255});
        // Transparency v shows as opacity (255 − v) / 255, so 255 is fully clear. The same rule
        // makes the held value of 5 read 250/255.
        QCOMPARE(w->windowOpacity(), 0.0);

        runFadeIn(w);
        const qsizetype afterFadeIn = services_->transparencies.size();
        // The construction's 255 plus the 26 fade-in values.
        QCOMPARE(afterFadeIn - 1, 26);
        QCOMPARE(w->AboutTimer()->mode(), Mode::Single);
        QCOMPARE(w->AboutTimer()->period(), 10000);
        QCOMPARE(w->FadeOutTimer()->mode(), Mode::Off);
        // Held at 5, not fully opaque.
        QVERIFY(qAbs(w->windowOpacity() - 250.0 / 255.0) < 0.01);

        // The hold timer's single tick ends the hold and starts the fade-out as a repeating timer.
        tickHold(w);
        QCOMPARE(w->FadeOutTimer()->mode(), Mode::Multiple);
        runFadeOut(w);

        QList<int> expected{255};
        expected << fadeInValues() << fadeOutValues();
        QCOMPARE(services_->transparencies, expected);
        QCOMPARE(services_->transparencies.size() - afterFadeIn, 26);

        QVERIFY(!w->isVisible());
        QCOMPARE(platform::SingleInstance<AboutWindow>::existing(), nullptr);
        // Closing clears the single instance at once, while the window object itself waits for
        // deferred deletion.
        deleteClosedWindows();
        QVERIFY(w.isNull());
    }

    void fadeRunsOnRealTimers()
    {
        AboutWindow* w = chooseAbout();
        // QTRY lets the event loop run for up to 10 s, so the window's own timers apply the
        // construction 255 and then the fade-in's 255, 245, 235.
        QTRY_VERIFY_WITH_TIMEOUT(services_->transparencies.size() >= 5, 10000);
        QCOMPARE(services_->transparencies.mid(0, 5), (QList<int>{255, 255, 245, 235, 225}));
        QVERIFY(w->windowOpacity() > 0.0);
    }

    // The whole run on the real timers: no step comes before its 50 ms are up
    // and the hold lasts its full ten seconds, however the clock's phase falls.
    void realTimersKeepTheStepsAndTheHold()
    {
        // The clock starts before the window opens, so the k-th fade-in action (counting from 1)
        // must come at least k × 50 ms after opening.
        QElapsedTimer clock;
        clock.start();
        AboutWindow* w = chooseAbout();
        QList<qint64> fadeIn, fadeOut;
        qint64 holdEnd = -1;
        connect(w->FadeInTimer(), &ModeTimer::action, this, [&] { fadeIn << clock.nsecsElapsed(); });
        connect(w->AboutTimer(), &ModeTimer::action, this, [&] { holdEnd = clock.nsecsElapsed(); });
        connect(w->FadeOutTimer(), &ModeTimer::action, this, [&] { fadeOut << clock.nsecsElapsed(); });
        QPointer<AboutWindow> watched = w;
        // Waits for the window to be deleted or hidden, which comes after the fade-out's last
        // step.
        QTRY_VERIFY_WITH_TIMEOUT(!watched || !watched->isVisible(), 60000);

        constexpr qint64 kMs = 1000000;
        // A timer started by a handler starts a little before that handler's
        // action is noted here: 1 ms makes up for it.
        constexpr qint64 kNoting = kMs;
        // There are 27 actions each way, one more than the 26 values each fade applies, because
        // the last tick applies nothing.
        QCOMPARE(fadeIn.size(), 27);
        QCOMPARE(fadeOut.size(), 27);
        for (qsizetype k = 0; k < fadeIn.size(); ++k)
            QVERIFY2(fadeIn[k] >= (k + 1) * 50 * kMs, qPrintable(QStringLiteral("fade-in step %1 at %2 ms").arg(k + 1).arg(fadeIn[k] / kMs)));
        // The hold runs from the last fade-in action to the hold timer's action. It may be 1 ms
        // short of 10 s because of the noting delay.
        const qint64 hold = holdEnd - fadeIn.last();
        qInfo("hold: %.1f ms", hold / double(kMs));
        QVERIFY2(hold >= 10000 * kMs - kNoting, qPrintable(QStringLiteral("hold of %1 ms").arg(hold / double(kMs))));
        for (qsizetype k = 0; k < fadeOut.size(); ++k)
            QVERIFY2(fadeOut[k] - holdEnd >= (k + 1) * 50 * kMs - kNoting,
                     qPrintable(QStringLiteral("fade-out step %1 at %2 ms").arg(k + 1).arg((fadeOut[k] - holdEnd) / kMs)));
    }

    // A message box shown while the About window is active is not the About
    // window's: the window closes and is deleted under the open box, the box
    // is closed afterwards, and the program quits and saves as usual.
    void messageOverTheAboutWindowOutlivesIt()
    {
        // A real desktop is used so that showMessage opens a real modal box. The watchers below
        // run while it is open, and the call returns once the box is closed.
        platform::QtDesktop desktop;
        platform::services().desktop = &desktop;
        App* app = App::instance();
        app->Event_Open();
        MainWindow* main = platform::SingleInstance<MainWindow>::existing();
        QVERIFY(main && main->isVisible());

        QPointer<AboutWindow> about = chooseAbout();
        // Shortens the hold to 300 ms, so the About window fades out and is deleted while the box
        // is still up.
        about->AboutTimer()->setPeriod(300);
        runFadeIn(about);
        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));

        QWidget* owner = nullptr;
        bool aboutGoneWhileOpen = false;
        QTimer watch;
        // Every 20 ms the watch notes the open box's parent. Once the QPointer reads null, the
        // About window is gone, so it closes the box.
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            owner = box->parentWidget();
            if (!about) {
                aboutGoneWhileOpen = true;
                box->close();
            }
        });
        watch.start(20);
        QTimer deadline;
        deadline.setSingleShot(true);
        // A 30 s safety net: it closes any box still open, or ends the loop with −1 if there is
        // none.
        connect(&deadline, &QTimer::timeout, this, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
            else
                QCoreApplication::exit(-1);
        });
        deadline.start(30000);
        desktop.showMessage(QStringLiteral("A message over the About window."));
        watch.stop();

        QVERIFY(aboutGoneWhileOpen);
        QCOMPARE(owner, main);
        // The quit is queued so that it runs inside exec(); exec() then returns 0 if
        // quitApplication ends the loop normally.
        QTimer::singleShot(0, app, [app] { app->quitApplication(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // Event_Close saves the preferences, so the file must no longer be empty.
        app->Event_Close();
        QVERIFY(!services_->readPreferencesFile().isEmpty());
    }

    void clickOrEscapeInWindow_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("fadeOutStepsBefore");
        QTest::addColumn<bool>("escape");
        // Each stage runs once with a click and once with Escape. Only the fading-out stage takes
        // 5 fade-out steps before the input.
        for (const bool escape : {false, true}) {
            const char* how = escape ? "Escape" : "click";
            QTest::addRow("fading in, %s", how) << QStringLiteral("fadeIn") << 0 << escape;
            QTest::addRow("holding, %s", how) << QStringLiteral("hold") << 0 << escape;
            QTest::addRow("fading out, %s", how) << QStringLiteral("fadeOut") << 5 << escape;
        }
    }

    // Escape ends the window early exactly as a click does.
    void clickOrEscapeInWindow()
    {
        QFETCH(QString, stage);
        QFETCH(int, fadeOutStepsBefore);
        QFETCH(bool, escape);
        QPointer<AboutWindow> w = chooseAbout();
        // Two ticks apply 255 and 245 in every stage, so the fade has begun before the input
        // arrives.
        tickFadeIn(w);
        tickFadeIn(w);
        if (stage != QLatin1String("fadeIn"))
            runFadeIn(w);
        if (stage == QLatin1String("fadeOut")) {
            tickHold(w);
            for (int i = 0; i < fadeOutStepsBefore; ++i)
                tickFadeOut(w);
        }
        // This snapshot proves the input itself applies no transparency and leaves the fade-in
        // timer as it was.
        const QList<int> before = services_->transparencies;
        const Mode fadeInMode = w->FadeInTimer()->mode();
        const Mode fadeOutMode = w->FadeOutTimer()->mode();

        // A real click on the bold name label goes on to the window.
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(w->NameLabel(), Qt::LeftButton);
        QCOMPARE(services_->transparencies, before);
        QCOMPARE(w->FadeInTimer()->mode(), fadeInMode);
        QCOMPARE(w->AboutTimer()->mode(), Mode::Off);
        // During the fade-in the input starts nothing. In the other stages the fade-out is
        // running, started by the input while holding or already under way while fading out.
        QCOMPARE(w->FadeOutTimer()->mode(), stage == QLatin1String("fadeIn") ? Mode::Off : Mode::Multiple);
        // Handled at every stage, and a second click changes nothing more.
        QVERIFY(w->Event_MouseDown(3, 4));

        if (stage == QLatin1String("fadeIn")) {
            QCOMPARE(fadeOutMode, Mode::Off);
            QCOMPARE(w->FadeOutTimer()->mode(), Mode::Off);
            tickFadeIn(w);
            // Construction 255, ticks 255 and 245, then this tick gives 235: the fade-in simply
            // goes on after the input.
            QCOMPARE(services_->transparencies.last(), 235);
            return;
        }
        // Holding: the fade-out starts at once; fading out: it goes on.
        QCOMPARE(w->FadeOutTimer()->mode(), Mode::Multiple);
        runFadeOut(w);
        // Skips the construction 255 and the 26 fade-in values. What is left must be one whole
        // fade-out from 0, even after 5 steps taken before the input, so the input does not
        // restart it.
        const QList<int> fadeOut = services_->transparencies.mid(1 + fadeInValues().size());
        QCOMPARE(fadeOut, fadeOutValues());
        QCOMPARE(platform::SingleInstance<AboutWindow>::existing(), nullptr);
    }

    void clickDuringHoldStopsTheHoldTimer()
    {
        AboutWindow* w = chooseAbout();
        runFadeIn(w);
        QSignalSpy holdFired(w->AboutTimer(), &ModeTimer::action);
        // At 30 ms, a hold the click failed to stop would fire well within the 200 ms wait. The
        // first value after the fade-in being 0 shows the click started the fade-out.
        w->AboutTimer()->setPeriod(30);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(150, 95));
        QTest::qWait(200);
        QCOMPARE(holdFired.count(), 0);
        QCOMPARE(services_->transparencies.at(1 + fadeInValues().size()), 0);
    }

    // Shown over the main window, the box takes the keys, so that the
    // user's Escape reaches it.
    void escapeFromTheKeyboardReachesTheBox()
    {
        MainWindow* main = MainWindow::instance();
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        AboutWindow* w = chooseAbout();
        QVERIFY(QTest::qWaitForWindowActive(w));
        runFadeIn(w);
        // The key goes to whichever window is active, so the checks pass only if the About window
        // took activation from the main window.
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_Escape);
        QCOMPARE(w->AboutTimer()->mode(), Mode::Off);
        QCOMPARE(w->FadeOutTimer()->mode(), Mode::Multiple);
    }

    void centredOrigin_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("origin");
        // Each origin is (screen − window) / 2 per axis, with C++ division truncating toward zero.
        // For example 1281 gives 981 / 2 = 490, 299 gives −1 / 2 = 0, and 297 gives −3 / 2 = −1.
        QTest::newRow("1440 x 900") << QSize(1440, 900) << QPoint(570, 400);
        QTest::newRow("odd width loses its half pixel") << QSize(1281, 1024) << QPoint(490, 462);
        QTest::newRow("one pixel narrower than the window") << QSize(299, 100) << QPoint(0, 0);
        QTest::newRow("three pixels narrower") << QSize(297, 97) << QPoint(-1, -1);
        QTest::newRow("far smaller") << QSize(100, 40) << QPoint(-100, -30);
    }

    void centredOrigin()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, origin);
        QCOMPARE(AboutWindow::centredOrigin(screen, QSize(300, 100)), origin);
    }

    void opensCentredOnTheFirstScreen()
    {
        // x = (297 − 300) / 2 = −1 and y = (900 − 100) / 2 = 400.
        services_->screenSize = QSize(297, 900);
        AboutWindow* w = chooseAbout();
        QCOMPARE(w->pos(), QPoint(-1, 400));
    }

    void builtAsAFixedBorderlessBox()
    {
        // instance() builds the window without showing it; the construction alone applies 255 and
        // arms the fade-in timer.
        AboutWindow* w = AboutWindow::instance();
        QVERIFY(w->isHidden());
        QCOMPARE(services_->transparencies, QList<int>{255});
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w->size(), QSize(300, 100));
        QCOMPARE(w->minimumSize(), QSize(300, 100));
        QCOMPARE(w->maximumSize(), QSize(300, 100));
        QCOMPARE(w->FadeInTimer()->mode(), Mode::Multiple);
        QCOMPARE(w->FadeInTimer()->period(), 50);
        QCOMPARE(w->AboutTimer()->mode(), Mode::Off);
        QCOMPARE(w->FadeOutTimer()->mode(), Mode::Off);
        QCOMPARE(w->FadeOutTimer()->period(), 50);
        QCOMPARE(w->NameLabel()->font().pixelSize(), 12);
        QCOMPARE(w->DevelopedLabel()->font().pixelSize(), 12);
        QCOMPARE(w->URLLabel()->font().pixelSize(), 10);
    }

    void aboutAgainKeepsTheWindowAndItsFade()
    {
        AboutWindow* w = chooseAbout();
        for (int i = 0; i < 5; ++i)
            tickFadeIn(w);
        const QList<int> before = services_->transparencies;

        // Choosing About again returns the same window and applies nothing. The next tick
        // continues the fade: 255 from construction, 255, 245, 235, 225, 215 from five ticks, then
        // 205.
        QCOMPARE(chooseAbout(), w);
        QCOMPARE(services_->transparencies, before);
        tickFadeIn(w);
        QCOMPARE(services_->transparencies.last(), 205);

        runFadeIn(w);
        QCOMPARE(chooseAbout(), w);
        QCOMPARE(w->AboutTimer()->mode(), Mode::Single);
    }

    void aboutAfterCloseBuildsANewWindow()
    {
        QPointer<AboutWindow> first = chooseAbout();
        runFadeIn(first);
        tickHold(first);
        runFadeOut(first);
        QVERIFY(first); // closed, not yet deleted
        services_->transparencies.clear();

        AboutWindow* second = chooseAbout();
        // A new window is built while the closed one only awaits deletion. After that deletion,
        // the single instance still points to the new one.
        QVERIFY(second != first.data());
        QVERIFY(second->isVisible());
        QCOMPARE(services_->transparencies, QList<int>{255});
        QCOMPARE(second->FadeInTimer()->mode(), Mode::Multiple);
        deleteClosedWindows();
        QVERIFY(first.isNull());
        QCOMPARE(platform::SingleInstance<AboutWindow>::existing(), second);
    }

    void nameLabelShowsNameAndVersion_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0") << 1 << 0 << QStringLiteral("wordscout 1.0");
        QTest::newRow("2.10") << 2 << 10 << QStringLiteral("wordscout 2.10");
    }

    void nameLabelShowsNameAndVersion()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, text);
        platform::services().identity.majorVersion = major;
        platform::services().identity.minorVersion = minor;
        AboutWindow* w = chooseAbout();
        QCOMPARE(w->NameLabel()->text(), text);
        QVERIFY(w->NameLabel()->font().bold());
    }

    void labelsAndTheLink()
    {
        platform::services().websiteAddress = QStringLiteral("example.org:8080");
        AboutWindow* w = chooseAbout();
        QCOMPARE(w->DevelopedLabel()->text(), QStringLiteral("Developed by \"Quenlith Software\""));
        platform::Label* url = w->URLLabel();
        QCOMPARE(url->text(), QStringLiteral("example.org:8080"));
        QVERIFY(url->font().underline());
        QCOMPARE(url->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(url->geometry(), QRect(10, 70, 280, 20));

        // The enter and leave events are sent straight to the label, so the cursor change is
        // checked without moving a real pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(url, &enter);
        QCOMPARE(url->cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(url, &leave);
        QCOMPARE(url->cursor().shape(), Qt::ArrowCursor);

        // The label text is changed before the click, so the single open call shows the address
        // comes from services(), not from the label.
        url->setText(QStringLiteral("something else"));
        QTest::mouseClick(url, Qt::LeftButton);
        QCOMPARE(services_->desktop.calls, QStringList{QStringLiteral("open:example.org:8080")});
    }

    void aboutWithoutApplicationObjectIsReported()
    {
        App* app = App::instance();
        // With no App registered, instance() meets a missing application. The handler collects
        // each reported exception's type name, and both the App and the handler are restored
        // before anything is checked.
        App::registerInstance(nullptr);
        QStringList reported;
        platform::setUnhandledExceptionHandler([&](const platform::RuntimeException* e) {
            reported << (e ? e->typeName() : QString());
        });
        AboutWindow* w = AboutWindow::instance();
        App::registerInstance(app);
        platform::setUnhandledExceptionHandler({});
        QCOMPARE(reported, QStringList{QStringLiteral("NilObjectException")});
        // The window still opens and fades.
        QCOMPARE(services_->transparencies, QList<int>{255});
        QCOMPARE(w->FadeInTimer()->mode(), Mode::Multiple);
    }

private:
    std::unique_ptr<TestServices> services_;
};

QTEST_MAIN(AboutWindowTest)
#include "test_about_window.moc"
