// The main window: its design layout, how its controls follow a resize, and
// how its place and size travel through the shared preference values.
#include "doubles/LookupFixture.h"

#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <limits>

namespace {

// Defaulting operator== lets QCOMPARE and QTRY_COMPARE check all four values in one step. On a
// mismatch, the QTest::toString specialisation below prints the whole record.
struct Geometry {
    int left, top, width, height;
    bool operator==(const Geometry&) const = default;
};

// Reads place and size through the window's own accessors. The launch test shows two things: width
// and height equal the central widget's size, menu bar left out; left and top equal pos(), the
// frame's origin.
Geometry geometryOf(const MainWindow* w)
{
    return {w->windowLeft(), w->windowTop(), w->windowWidth(), w->windowHeight()};
}

// Reads the four shared preference fields directly. A test therefore sees what a save would write
// without saving anything.
Geometry savedGeometry()
{
    return {PreferencesModule::mainWindowLeft_, PreferencesModule::mainWindowTop_, PreferencesModule::mainWindowWidth_,
            PreferencesModule::mainWindowHeight_};
}

// Writes all four fields at once. Tests call it before f.open(), because the window takes the
// values while it is opened, before it is shown.
void setSavedGeometry(const Geometry& g)
{
    PreferencesModule::mainWindowLeft_ = g.left;
    PreferencesModule::mainWindowTop_ = g.top;
    PreferencesModule::mainWindowWidth_ = g.width;
    PreferencesModule::mainWindowHeight_ = g.height;
}

// A menu bar with one item, as the application puts in the window.
void giveMenuBar(MainWindow* w)
{
    // The bar is made without a parent, and setMenuBar hands it to the window, which owns it from
    // then on.
    auto* bar = new QMenuBar();
    bar->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Copy"));
    w->setMenuBar(bar);
}

// Returns false when the window is not exposed in time. Callers wrap it in QVERIFY so that the row
// stops there.
bool showAndWait(MainWindow* w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

} // namespace

namespace QTest {
// Qt Test frees the returned text with delete[], hence the qstrdup copy.
template <>
char* toString(const Geometry& g)
{
    return qstrdup(QStringLiteral("(%1, %2, %3 x %4)").arg(g.left).arg(g.top).arg(g.width).arg(g.height).toUtf8());
}
} // namespace QTest

// Registering Geometry is what allows QTest::addColumn<Geometry> and QFETCH of it in the
// data-driven tests below.
Q_DECLARE_METATYPE(Geometry)

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void opensAtDesignSizeWithControlsInPlace();
    void controlsFollowTheLocks_data();
    void controlsFollowTheLocks();
    void launchWithoutFileRecordsTheRealGeometry_data();
    void launchWithoutFileRecordsTheRealGeometry();
    void appliesOnlySavedValuesOfZeroOrMore_data();
    void appliesOnlySavedValuesOfZeroOrMore();
    void savedGeometryComesBackExactly_data();
    void savedGeometryComesBackExactly();
    void movedAndResizedRecordOnlyTheirPair();
    void frameEndingAtTheScreensEdgesOpensWhereSaved();
    void savedGeometryIsHeldToWhatAWindowTakes_data();
    void savedGeometryIsHeldToWhatAWindowTakes();
    void titleIsTheApplicationsName();
    void accessorReturnsTheOneWindow();
    void closingEndsTheEventLoopWithZero();
    void altLettersAreLeftToTheMenus_data();
    void altLettersAreLeftToTheMenus();
};

void TestMainWindow::opensAtDesignSizeWithControlsInPlace()
{
    LookupFixture f;
    MainWindow* w = f.open();
    // The fixture only opens the window. Sizes are checked after showing it, once the layout has
    // run.
    QVERIFY(w->isHidden()); // the application shows it
    QVERIFY(showAndWait(w));

    // Design layout is a 10-pixel margin all round with 10-pixel gaps. Across the width this gives
    // 10 + 190 field + 10 + 100 popup + 10 = 320. Down the height: the list starts at 10 + 20 + 10
    // = 40 and is 50 high, so 40 + 50 + 10 = 100.
    QCOMPARE(w->centralWidget()->size(), QSize(320, 100));
    QCOMPARE(w->windowWidth(), 320);
    QCOMPARE(w->windowHeight(), 100);
    QCOMPARE(w->MainTextField()->geometry(), QRect(10, 10, 190, 20));
    QCOMPARE(w->LanguagePopupMenu()->geometry(), QRect(210, 10, 100, 20));
    QCOMPARE(w->SuggestionsListBox()->geometry(), QRect(10, 40, 300, 50));
    // Their text is 12 pixels high, rows and heading included.
    const QList<QWidget*> texts{w->MainTextField(), w->LanguagePopupMenu(), w->SuggestionsListBox(),
                                w->SuggestionsListBox()->header()};
    // The list's header is checked as well, since it carries its own font.
    for (const QWidget* text : texts)
        QCOMPARE(text->font().pixelSize(), 12);
    // Keyboard focus moves field, popup, list.
    QCOMPARE(w->MainTextField()->nextInFocusChain(), w->LanguagePopupMenu());
    // The fixture's error list must stay empty through opening and showing.
    QVERIFY(f.errors.isEmpty());
}

// Each row gives a content size and the three rectangles expected there. The field stretches
// across; the popup keeps its 100-pixel width and stays 10 pixels from the right edge; the list
// stretches both ways.
void TestMainWindow::controlsFollowTheLocks_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QRect>("popup");
    QTest::addColumn<QRect>("list");
    QTest::newRow("design size") << QSize(320, 100) << QRect(10, 10, 190, 20) << QRect(210, 10, 100, 20) << QRect(10, 40, 300, 50);
    // Worked example at 520 wide: the field is 520 − 10 − 10 − 100 − 10 = 390, the popup sits at x
    // = 520 − 10 − 100 = 410, and the list is 520 − 20 = 500.
    QTest::newRow("wider") << QSize(520, 100) << QRect(10, 10, 390, 20) << QRect(410, 10, 100, 20) << QRect(10, 40, 500, 50);
    QTest::newRow("taller") << QSize(320, 300) << QRect(10, 10, 190, 20) << QRect(210, 10, 100, 20) << QRect(10, 40, 300, 250);
    // At 700 × 420: field 700 − 130 = 570, popup x 590, list 680 × (420 − 40 − 10) = 370.
    QTest::newRow("both") << QSize(700, 420) << QRect(10, 10, 570, 20) << QRect(590, 10, 100, 20) << QRect(10, 40, 680, 370);
}

void TestMainWindow::controlsFollowTheLocks()
{
    QFETCH(QSize, content);
    LookupFixture f;
    MainWindow* w = f.open();
    QVERIFY(showAndWait(w));
    // Grow first, then come back, so the design row proves the way back too.
    w->resize(900, 600);
    // QTRY_COMPARE waits, because the window system may apply a resize only after further events.
    // No menu bar is given here, so the content size equals the size passed to resize.
    QTRY_COMPARE(w->centralWidget()->size(), QSize(900, 600));
    w->resize(content);
    QTRY_COMPARE(w->centralWidget()->size(), content);

    // QTEST compares with the column of that name in the current row.
    QTEST(w->MainTextField()->geometry(), "field");
    QTEST(w->LanguagePopupMenu()->geometry(), "popup");
    QTEST(w->SuggestionsListBox()->geometry(), "list");
}

void TestMainWindow::launchWithoutFileRecordsTheRealGeometry_data()
{
    // The menu bar row checks that its height is not counted in the recorded height.
    QTest::addColumn<bool>("withMenuBar");
    QTest::newRow("no menu bar") << false;
    QTest::newRow("menu bar") << true;
}

// Qt tells a window its place and size when it is first shown; what the
// values hold afterwards must be the window's real ones, not the -1 of a
// launch without a file nor a size that counts the menu bar.
void TestMainWindow::launchWithoutFileRecordsTheRealGeometry()
{
    QFETCH(bool, withMenuBar);
    LookupFixture f;
    MainWindow* w = f.open();
    if (withMenuBar)
        giveMenuBar(w);
    QVERIFY(showAndWait(w));

    QCOMPARE(w->centralWidget()->size(), QSize(320, 100));
    QCOMPARE(w->windowWidth(), 320);
    QCOMPARE(w->windowHeight(), 100);
    // The values are recorded from the move and resize events of the first showing, so the test
    // waits until they match.
    QTRY_COMPARE(savedGeometry(), geometryOf(w));
    // Left and top follow pos(), the origin of the frame, while width and height follow the
    // content.
    QCOMPARE(w->pos(), QPoint(w->windowLeft(), w->windowTop()));
}

void TestMainWindow::appliesOnlySavedValuesOfZeroOrMore_data()
{
    QTest::addColumn<Geometry>("saved");
    QTest::newRow("nothing saved") << Geometry{-1, -1, -1, -1};
    QTest::newRow("left off screen, top kept") << Geometry{-20, 45, -1, -1};
    QTest::newRow("everything") << Geometry{40, 50, 400, 150};
    QTest::newRow("size only") << Geometry{-1, -1, 450, 120};
    QTest::newRow("height only") << Geometry{-5, -1, -1, 200};
}

void TestMainWindow::appliesOnlySavedValuesOfZeroOrMore()
{
    QFETCH(Geometry, saved);
    Geometry placement;
    {
        LookupFixture f;
        MainWindow* w = f.open();
        QVERIFY(showAndWait(w));
        // The first window, opened with nothing set, gives the place and size Qt picks on its own.
        // This is the fallback for each unsaved field.
        placement = geometryOf(w);
    }
    // If the fallback happened to equal a saved value, that row could not tell applied from
    // ignored.
    QVERIFY(placement.left != -20 && placement.width != 400 && placement.height != 200); // else the rows prove nothing

    // The block ends the first fixture before the second one is made.
    LookupFixture f;
    setSavedGeometry(saved);
    MainWindow* w = f.open();
    QVERIFY(showAndWait(w));
    // Each field takes the saved value when it is 0 or more, else the fallback. For example, "size
    // only" {-1, -1, 450, 120} expects the fallback left and top with 450 × 120.
    const Geometry expected{saved.left >= 0 ? saved.left : placement.left, saved.top >= 0 ? saved.top : placement.top,
                            saved.width >= 0 ? saved.width : placement.width,
                            saved.height >= 0 ? saved.height : placement.height};
    QTRY_COMPARE(geometryOf(w), expected);
}

void TestMainWindow::savedGeometryComesBackExactly_data()
{
    QTest::addColumn<bool>("withMenuBar");
    QTest::newRow("no menu bar") << false;
    QTest::newRow("menu bar") << true;
}

// A full round trip: record, save to the file, drop the window, zero the fields, load, and open
// again.
void TestMainWindow::savedGeometryComesBackExactly()
{
    QFETCH(bool, withMenuBar);
    LookupFixture f;
    Geometry before;
    QSize contentBefore;
    {
        MainWindow* w = f.open();
        if (withMenuBar)
            giveMenuBar(w);
        QVERIFY(showAndWait(w));
        // Moved and resized as the user would, frame and all.
        w->move(60, 70);
        // Width 430, and 70 more than the window's current height. That height includes any menu
        // bar, so the content becomes 100 + 70 = 170 high in both rows.
        w->resize(430, w->height() + 70);
        QTRY_COMPARE(w->pos(), QPoint(60, 70));
        before = geometryOf(w);
        contentBefore = w->centralWidget()->size();
        QCOMPARE(contentBefore, QSize(430, 170));
        // The values must follow this move and resize before the save, or the file would hold the
        // first placement.
        QTRY_COMPARE(savedGeometry(), before);
    }
    PreferencesModule::savePreferences();
    platform::SingleInstance<MainWindow>::destroy();
    // Zeros are written so that only a working load can bring back the recorded values.
    setSavedGeometry({0, 0, 0, 0});
    PreferencesModule::loadPreferences();
    QCOMPARE(savedGeometry(), before);

    // The same fixture opens a new window, which takes the loaded values.
    MainWindow* w = f.open();
    if (withMenuBar)
        giveMenuBar(w);
    QVERIFY(showAndWait(w));
    QTRY_COMPARE(geometryOf(w), before);
    QCOMPARE(w->centralWidget()->size(), contentBefore);
    // Opening and showing must not overwrite the values with anything else.
    QCOMPARE(savedGeometry(), before);
    QVERIFY(f.services.desktop.messages.isEmpty());
}

void TestMainWindow::movedAndResizedRecordOnlyTheirPair()
{
    LookupFixture f;
    MainWindow* w = f.open();
    QVERIFY(showAndWait(w));

    // −7 marks each field, so the test can see which ones a move or a resize writes.
    setSavedGeometry({-7, -7, -7, -7});
    w->move(w->windowLeft() + 33, w->windowTop() + 44);
    QTRY_VERIFY(PreferencesModule::mainWindowLeft_ != -7);
    // A move writes only left and top; width and height keep the marker.
    QCOMPARE(savedGeometry(), (Geometry{w->windowLeft(), w->windowTop(), -7, -7}));

    setSavedGeometry({-7, -7, -7, -7});
    w->resize(w->width() + 55, w->height() + 66);
    QTRY_VERIFY(PreferencesModule::mainWindowWidth_ != -7);
    // A resize writes only width and height. No menu bar is given, so content and window sizes
    // match: 320 + 55 = 375 and 100 + 66 = 166.
    QCOMPARE(savedGeometry(), (Geometry{-7, -7, 375, 166}));
}

// A frame that ends exactly at the right and bottom edges of its screen's
// available area fits, decorations and all: it opens where it was saved.
void TestMainWindow::frameEndingAtTheScreensEdgesOpensWhereSaved()
{
    Geometry saved;
    {
        LookupFixture f;
        MainWindow* w = f.open();
        QVERIFY(showAndWait(w));
        const QRect area = w->screen()->availableGeometry();
        const QSize frame = w->frameGeometry().size();
        // area.x() + area.width() is one past the area's right edge. Subtracting the frame width
        // therefore puts the frame's last column on the area's last column, and the same holds for
        // the rows.
        saved = {area.x() + area.width() - frame.width(), area.y() + area.height() - frame.height(), w->windowWidth(),
                 w->windowHeight()};
    }

    LookupFixture f;
    setSavedGeometry(saved);
    MainWindow* w = f.open();
    QVERIFY(showAndWait(w));
    // The frame is held again once the window is on screen, decorated.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(geometryOf(w), saved);
}

void TestMainWindow::savedGeometryIsHeldToWhatAWindowTakes_data()
{
    QTest::addColumn<Geometry>("saved");
    QTest::addColumn<Geometry>("applied");

    // QWIDGETSIZE_MAX is Qt's largest widget coordinate and size, 16777215. Here it is the ceiling
    // for left and top.
    constexpr int most = QWIDGETSIZE_MAX;
    constexpr int largest = std::numeric_limits<int>::max();
    // The window's own maximum size.
    constexpr int widest = 32767;
    // With INT_MAX in every field, a sum such as left + width would overflow int. Holding the
    // values first keeps every later sum in range.
    QTest::newRow("largest integers") << Geometry{largest, largest, largest, largest}
                                      << Geometry{most, most, widest, widest};
    QTest::newRow("just beyond") << Geometry{most + 1, most + 1, most + 1, most + 1}
                                 << Geometry{most, most, widest, widest};
    QTest::newRow("the most a window takes") << Geometry{most, most, most, most} << Geometry{most, most, widest, widest};
    QTest::newRow("its maximum size") << Geometry{0, 0, widest, widest} << Geometry{0, 0, widest, widest};
    // Off every screen: taken as they are.
    QTest::newRow("inside the range") << Geometry{5000, 70000, 400, 150} << Geometry{5000, 70000, 400, 150};
}

// Values a window cannot take are held to the largest it can before the
// window computes with them; the rest stay as saved. The window stays hidden:
// a screen of that size exists nowhere.
void TestMainWindow::savedGeometryIsHeldToWhatAWindowTakes()
{
    QFETCH(Geometry, saved);
    QFETCH(Geometry, applied);
    LookupFixture f;
    setSavedGeometry(saved);

    MainWindow* w = f.open();

    // Checked straight after opening, without showing, so the values are held while the window is
    // opened.
    QCOMPARE(geometryOf(w), applied);
    QVERIFY(f.errors.isEmpty());
}

void TestMainWindow::titleIsTheApplicationsName()
{
    LookupFixture f;
    // The name is set before open, because the title is taken when the window is opened.
    platform::services().identity.name = QStringLiteral("spell pal");
    QCOMPARE(f.open()->windowTitle(), QStringLiteral("spell pal"));
}

void TestMainWindow::accessorReturnsTheOneWindow()
{
    LookupFixture f;
    f.services.spell.takenCodes = {QStringLiteral("en")};
    // Before the first open there is no instance.
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
    MainWindow* first = f.open();
    // A copy of the language calls made so far, to compare with after the second accessor call.
    const QStringList probes = f.services.spell.setLanguageCalls;
    QCOMPARE(MainWindow::instance(), first);
    QCOMPARE(platform::SingleInstance<MainWindow>::existing(), first);
    // Nothing was built or opened a second time.
    QCOMPARE(f.services.spell.setLanguageCalls, probes);
    // One taken code gives exactly one popup entry. A second build would have added entries or
    // another line edit.
    QCOMPARE(first->LanguagePopupMenu()->listCount(), 1);
    QCOMPARE(first->findChildren<QLineEdit*>().size(), 1);
}

void TestMainWindow::closingEndsTheEventLoopWithZero()
{
    LookupFixture f;
    MainWindow* w = f.open();
    QVERIFY(showAndWait(w));
    // The zero-delay timer fires only once exec below is running, so the close happens inside the
    // event loop.
    QTimer::singleShot(0, w, [w] { w->close(); });
    QTimer giveUp; // the close did not quit
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // After 5 seconds the loop is ended with 99, so a close that does not quit fails the compare
    // instead of hanging the run.
    giveUp.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestMainWindow::altLettersAreLeftToTheMenus_data()
{
    QTest::addColumn<bool>("onPopup"); // else on the word field
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("after"); // the field's text or the popup's row

    // A default-constructed flag set means no modifier at all.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers altGr = Qt::GroupSwitchModifier;
    QTest::newRow("field: f") << false << int(Qt::Key_F) << "f" << none << "wordf";
    QTest::newRow("field: Alt+F") << false << int(Qt::Key_F) << "f" << alt << "word";
    QTest::newRow("field: Alt+Shift+F") << false << int(Qt::Key_F) << "F" << (alt | Qt::ShiftModifier) << "word";
    // AltGr types on German and French layouts.
    QTest::newRow("field: AltGr+Q") << false << int(Qt::Key_At) << "@" << altGr << "word@";
    QTest::newRow("field: AltGr+E") << false << int(Qt::Key_E) << QStringLiteral(u"€") << altGr
                                    << QStringLiteral(u"word€");
    QTest::newRow("field: AltGr+7") << false << int(Qt::Key_BraceLeft) << "{" << altGr << "word{";
    QTest::newRow("field: AltGr+5") << false << int(Qt::Key_BracketLeft) << "[" << altGr << "word[";
    // Plain typing in the popup picks the entry matching the letter, here French. With Alt the
    // popup stays on English, even for G, which a plain key press could match.
    QTest::newRow("popup: f") << true << int(Qt::Key_F) << "f" << none << "French";
    QTest::newRow("popup: Alt+F") << true << int(Qt::Key_F) << "f" << alt << "English";
    QTest::newRow("popup: Alt+G") << true << int(Qt::Key_G) << "g" << alt << "English";
}

// Alt with a letter is an access key, never typing nor a pick in the popup;
// AltGr still types.
void TestMainWindow::altLettersAreLeftToTheMenus()
{
    QFETCH(bool, onPopup);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);
    LookupFixture f;
    // Three languages starting on English. The precondition at the end of this setup confirms the
    // starting row.
    f.services.spell.takenCodes = {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de")};
    f.services.spell.startLanguage = QStringLiteral("en");
    MainWindow* w = f.open();
    QVERIFY(showAndWait(w));
    w->MainTextField()->setText(QStringLiteral("word"));
    platform::PopupMenu* popup = w->LanguagePopupMenu();
    QCOMPARE(popup->currentText(), QStringLiteral("English"));

    // The two branches have different pointer types, so the popup is cast to QWidget for the
    // conditional.
    QWidget* target = onPopup ? static_cast<QWidget*>(popup) : w->MainTextField();
    // sendKeyEvent takes the text apart from the key. An AltGr row can therefore send a key such
    // as Key_E with the text "€", as such a layout does.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
    QCOMPARE(onPopup ? popup->currentText() : w->MainTextField()->text(), after);
    QVERIFY(f.errors.isEmpty());
}

// QTEST_MAIN makes a QApplication, which the windows need.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
