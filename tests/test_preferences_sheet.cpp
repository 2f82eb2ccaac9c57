// The Preferences sheet and its two boxes: what they show, what a click
// stores, how the sheet closes, and what the values do at quit.

#include "doubles/MenuTexts.h"
#include "doubles/TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/SingleInstance.h"
#include "shell/App.h"
#include "shell/CheckForUpdateContainerControl.h"
#include "shell/PreferencesModule.h"
#include "shell/PreferencesWindow.h"
#include "shell/ResetPreferencesContainerControl.h"
#include "shell/Startup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

PreferencesWindow* choosePreferences()
{
    App::instance()->handleMenuItem(QStringLiteral("ApplePreferences"));
    return platform::SingleInstance<PreferencesWindow>::existing();
}

QCheckBox* updateBox(PreferencesWindow* sheet)
{
    return sheet->MainCheckForUpdateContainerControl()->CheckCheckBox();
}

QCheckBox* resetBox(PreferencesWindow* sheet)
{
    return sheet->MainResetPreferencesContainerControl()->ResetCheckBox();
}

// Clicks the box where its square is, as a user would.
void clickBox(QCheckBox* box)
{
    // The click lands 8 pixels in from the left, where the square sits, at half the box's height;
    // a 30-pixel-high box (as sheetDesign sizes it) is clicked at (8, 15), so the tick comes from
    // the indicator and not only from the caption.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void deleteClosedWindows()
{
    // Delivering the posted DeferredDelete events is what lets a QPointer to a closed sheet turn
    // null; before this call the closed sheet object still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each slot runs between init and cleanup, so every case starts from fresh TestServices, a started
// program and a shown main window, and touches the shared PreferencesModule values directly.
class PreferencesSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The services are made before Startup() so that the program starts against the test's
        // services.
        services_ = std::make_unique<TestServices>();
        Startup();
        // The sheet takes the main window as its parent (sheetDesign checks this), so that window
        // is shown before any case opens the sheet.
        MainWindow::instance()->show();
    }
    void cleanup() { services_.reset(); }

    // The four rows cover every combination of the two values.
    void boxesShowTheSharedValues_data()
    {
        QTest::addColumn<bool>("checkForUpdate");
        QTest::addColumn<bool>("reset");
        QTest::newRow("both clear") << false << false;
        QTest::newRow("update only") << true << false;
        QTest::newRow("reset only") << false << true;
        QTest::newRow("both ticked") << true << true;
    }

    void boxesShowTheSharedValues()
    {
        QFETCH(bool, checkForUpdate);
        QFETCH(bool, reset);
        // The values are set before the sheet exists, so what the boxes show can only come from
        // these values when the sheet is built.
        PreferencesModule::checkForUpdate_ = checkForUpdate;
        PreferencesModule::resetPreferences_ = reset;

        PreferencesWindow* sheet = choosePreferences();
        QVERIFY(sheet->isVisible());
        QCOMPARE(updateBox(sheet)->isChecked(), checkForUpdate);
        QCOMPARE(resetBox(sheet)->isChecked(), reset);

        // Built, shown and closed without a click: nothing changes.
        QTest::mouseClick(sheet->OKPushButton(), Qt::LeftButton);
        QVERIFY(!sheet->isVisible());
        QCOMPARE(PreferencesModule::checkForUpdate_, checkForUpdate);
        QCOMPARE(PreferencesModule::resetPreferences_, reset);
    }

    // No OK is clicked: after update on, reset on, update off, the values must read false and true
    // while the sheet is still open, so each click is stored at once.
    void eachClickStoresItsValueAtOnce()
    {
        PreferencesWindow* sheet = choosePreferences();
        clickBox(updateBox(sheet));
        QCOMPARE(PreferencesModule::checkForUpdate_, true);
        QCOMPARE(PreferencesModule::resetPreferences_, false);
        clickBox(resetBox(sheet));
        QCOMPARE(PreferencesModule::resetPreferences_, true);
        clickBox(updateBox(sheet));
        QCOMPARE(PreferencesModule::checkForUpdate_, false);
        QCOMPARE(PreferencesModule::resetPreferences_, true);
        QVERIFY(sheet->isVisible());
    }

    void okClosesAndTheNextSheetIsNew()
    {
        // A QPointer is kept so the test can see the first sheet deleted later, instead of holding
        // a dangling pointer.
        QPointer<PreferencesWindow> first = choosePreferences();
        clickBox(resetBox(first));
        QTest::mouseClick(first->OKPushButton(), Qt::LeftButton);
        QVERIFY(!first->isVisible());
        // Closing empties the single-instance slot, so the next choice builds a new sheet that
        // reads the stored values: reset ticked, update clear.
        QCOMPARE(platform::SingleInstance<PreferencesWindow>::existing(), nullptr);
        QCOMPARE(PreferencesModule::resetPreferences_, true);

        PreferencesWindow* second = choosePreferences();
        QVERIFY(second != first.data());
        QVERIFY(resetBox(second)->isChecked());
        QVERIFY(!updateBox(second)->isChecked());
        deleteClosedWindows();
        // The first sheet is gone only once the deferred deletions have been delivered.
        QVERIFY(first.isNull());
    }

    void keysThatCloseTheSheet_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    // Return reaches the default button; Escape does what OK does.
    void keysThatCloseTheSheet()
    {
        QFETCH(int, key);
        PreferencesWindow* sheet = choosePreferences();
        clickBox(resetBox(sheet));
        // Focus on a box: Return still reaches the default button.
        updateBox(sheet)->setFocus();
        // The key goes to the sheet while a check box has focus; whichever key closes it, the
        // clicked values stay (update false, reset true) and the main window stays visible.
        QTest::keyClick(sheet, Qt::Key(key));
        QVERIFY(!sheet->isVisible());
        QCOMPARE(platform::SingleInstance<PreferencesWindow>::existing(), nullptr);
        QCOMPARE(PreferencesModule::checkForUpdate_, false);
        QCOMPARE(PreferencesModule::resetPreferences_, true);
        QVERIFY(MainWindow::instance()->isVisible());
    }

    // The close box or Alt+F4 that a window manager offers anyway: the
    // window system's close request closes the sheet as OK does.
    void windowSystemCloseRequestClosesAsOkDoes()
    {
        QPointer<PreferencesWindow> sheet = choosePreferences();
        clickBox(updateBox(sheet));
        // The close request is sent to the sheet's QWindow, where a window manager's close
        // arrives, rather than to the widget.
        QCloseEvent request;
        QCoreApplication::sendEvent(sheet->windowHandle(), &request);
        QVERIFY(request.isAccepted());
        QVERIFY(!sheet->isVisible());
        QCOMPARE(platform::SingleInstance<PreferencesWindow>::existing(), nullptr);
        QCOMPARE(PreferencesModule::checkForUpdate_, true);
        QVERIFY(MainWindow::instance()->isVisible());
        deleteClosedWindows();
        QVERIFY(sheet.isNull());

        // A newly built sheet shows the update value the closed one stored.
        PreferencesWindow* next = choosePreferences();
        QVERIFY(updateBox(next)->isChecked());
    }

    // Alt with the letter marked in a caption works that control, as a
    // click would.
    void accessKeysWorkTheControls()
    {
        PreferencesWindow* sheet = choosePreferences();
        // The keys reach the window that has them.
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QTest::keyClick(sheet, Qt::Key_A, Qt::AltModifier);
        // QTRY_COMPARE polls because the shortcut may be handled through the event loop; Alt+A
        // toggles update, Alt+R reset, and Alt+O works OK.
        QTRY_COMPARE(PreferencesModule::checkForUpdate_, true);
        QTest::keyClick(sheet, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(PreferencesModule::resetPreferences_, true);
        QTest::keyClick(sheet, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(PreferencesModule::checkForUpdate_, false);
        QVERIFY(sheet->isVisible());
        QTest::keyClick(sheet, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(platform::SingleInstance<PreferencesWindow>::existing(), nullptr);
        QCOMPARE(PreferencesModule::resetPreferences_, true);
    }

    void sheetDesign()
    {
        PreferencesWindow* sheet = choosePreferences();
        // Size, minimum and maximum are all 320 by 120, so the sheet cannot be resized.
        QCOMPARE(sheet->size(), QSize(320, 120));
        QCOMPARE(sheet->minimumSize(), QSize(320, 120));
        QCOMPARE(sheet->maximumSize(), QSize(320, 120));
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), platform::SingleInstance<MainWindow>::existing());
        QVERIFY(!sheet->windowFlags().testFlag(Qt::WindowCloseButtonHint));

        QPushButton* ok = sheet->OKPushButton();
        QVERIFY(ok->isDefault());
        QCOMPARE(withoutAccessKey(ok->text()), QStringLiteral("OK"));
        // The button ends at x 310 and y 110, leaving 10 pixels to the right and bottom edges of
        // the 320 by 120 sheet.
        QCOMPARE(ok->geometry(), QRect(260, 90, 50, 20));

        // The containers sit at y 10 and y 50, each 30 high with a 10-pixel gap, and span 300 of
        // the 320 pixels with 10 on each side.
        QCOMPARE(sheet->MainCheckForUpdateContainerControl()->geometry(), QRect(10, 10, 300, 30));
        QCOMPARE(sheet->MainResetPreferencesContainerControl()->geometry(), QRect(10, 50, 300, 30));
        // Each box fills its container at the size the sheet gives it.
        QCOMPARE(updateBox(sheet)->geometry(), QRect(0, 0, 300, 30));
        QCOMPARE(resetBox(sheet)->geometry(), QRect(0, 0, 300, 30));
        QCOMPARE(withoutAccessKey(updateBox(sheet)->text()), QStringLiteral("Automatically check for update at launch."));
        QCOMPARE(withoutAccessKey(resetBox(sheet)->text()), QStringLiteral("Reset the preferences at next launch."));
    }

    // The update box starts ticked from the file, so one update click clears it; an odd number of
    // reset clicks ticks reset, which deletes the file at quit and brings back the default of a
    // cleared update at the next launch.
    void quitWithReset_data()
    {
        QTest::addColumn<int>("updateClicks");
        QTest::addColumn<int>("resetClicks");
        QTest::addColumn<bool>("fileKept");
        QTest::addColumn<bool>("updateNextLaunch");
        QTest::newRow("reset ticked") << 0 << 1 << false << false;
        QTest::newRow("reset ticked then cleared") << 0 << 2 << true << true;
        QTest::newRow("both ticked") << 1 << 1 << false << false;
        QTest::newRow("update cleared, no reset") << 1 << 0 << true << false;
    }

    void quitWithReset()
    {
        QFETCH(int, updateClicks);
        QFETCH(int, resetClicks);
        QFETCH(bool, fileKept);
        QFETCH(bool, updateNextLaunch);
        // The file sets CHECKFORUPDATE = True and a left position of 40, so a deleted file shows
        // as update false and left -1 at the next launch.
        services_->writePreferencesFile("MAINWINDOWLEFT = 40\nMAINWINDOWTOP = 50\nCHECKFORUPDATE = True\n");
        PreferencesModule::loadPreferences();
        QCOMPARE(PreferencesModule::checkForUpdate_, true);

        PreferencesWindow* sheet = choosePreferences();
        QVERIFY(updateBox(sheet)->isChecked());
        for (int i = 0; i < updateClicks; ++i)
            clickBox(updateBox(sheet));
        for (int i = 0; i < resetClicks; ++i)
            clickBox(resetBox(sheet));
        QTest::mouseClick(sheet->OKPushButton(), Qt::LeftButton);

        // This save plays the quit: with reset ticked it removes the file instead of writing it,
        // and either way no message may be shown.
        PreferencesModule::savePreferences();
        QCOMPARE(QFile::exists(services_->preferencesFile()), fileKept);
        QCOMPARE(services_->desktop.messages, QStringList());

        // The next launch.
        resetProgramState();
        Startup();
        PreferencesModule::loadPreferences();
        QCOMPARE(PreferencesModule::checkForUpdate_, updateNextLaunch);
        // The reset value is never carried into the next launch; it is always false after loading.
        QCOMPARE(PreferencesModule::resetPreferences_, false);
        if (!fileKept)
            QCOMPARE(PreferencesModule::mainWindowLeft_, -1);
        MainWindow::instance()->show();
        PreferencesWindow* next = choosePreferences();
        QCOMPARE(updateBox(next)->isChecked(), updateNextLaunch);
        QVERIFY(!resetBox(next)->isChecked());
    }

private:
    // Each case owns its services; cleanup releases them before the next case.
    std::unique_ptr<TestServices> services_;
};

QTEST_MAIN(PreferencesSheetTest)
#include "test_preferences_sheet.moc"
