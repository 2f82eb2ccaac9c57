// The lookup: what the text field sends to the spell checker, how the
// guesses fill the list, and what choosing one puts on the clipboard.
#include "doubles/LookupFixture.h"

#include "platform/ListBox.h"

#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// A lookup window in English, shown and tall enough to click a few rows.
MainWindow* openEnglishWindow(LookupFixture& f)
{
    // Only "en" is accepted and it is the start language, so the popup has one row and lookups are
    // asked as "en:".
    f.services.spell.takenCodes = {QStringLiteral("en")};
    f.services.spell.startLanguage = QStringLiteral("en");
    MainWindow* w = f.open();
    // 300 pixels of height leaves room for the rows clickRow aims at.
    w->resize(320, 300);
    w->show();
    // Callers check for nullptr with QVERIFY, since clicks on a window that never showed would not
    // land.
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    // Calls made while opening are dropped, so each test sees only its own lookups.
    f.services.spell.guessCalls.clear();
    return w;
}

// The list of an English window that GUESSES fill for a typed word; nullptr
// when the window did not show.
platform::ListBox* listOfGuesses(LookupFixture& f, const QStringList& guesses)
{
    MainWindow* w = openEnglishWindow(f);
    if (!w)
        return nullptr;
    // Set before the text, because setting the text runs the lookup at once.
    f.services.spell.defaultGuesses = guesses;
    // Five characters, above the two a lookup needs.
    w->MainTextField()->setText(QStringLiteral("alhpa"));
    return w->SuggestionsListBox();
}

void clickRow(platform::ListBox* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    // The row rectangle is in viewport coordinates, so the click goes to the viewport at its
    // center; Control as modifier lets a click toggle the row.
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

// A widget is handed a double click in place of the press that made it.
void secondPressOfADoubleClick(platform::ListBox* list, int row)
{
    const QPointF at = list->visualItemRect(list->topLevelItem(row)).center();
    // The event carries the row center both locally and globally, with the left button as cause
    // and as held.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the viewport with no preceding press from this helper; the release then
    // ends it like a real click.
    QCoreApplication::sendEvent(list->viewport(), &doubleClick);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at.toPoint());
}

// A catalog that knows one text, without a compiled file.
class GermanHeading : public QTranslator {
public:
    // Context, disambiguation and count are ignored; only the heading's source text is known.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(sourceText, "MainWindow.SuggestionsListBoxHeadingMessage") == 0)
            return QStringLiteral(u"Vorschläge");
        // An empty result lets Qt fall back to other catalogs or the source text.
        return {};
    }
    // A QTranslator with no file loaded reports empty; this one has none, so it says otherwise.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestLookup : public QObject {
    Q_OBJECT

private slots:
    void asksFromTwoCharactersOnWithTheWholeText_data();
    void asksFromTwoCharactersOnWithTheWholeText();
    void listsEveryNonEmptyGuessInOrder();
    void deletingToOneCharacterEmptiesTheList();
    void choosingARowCopiesItsText();
    void clearingTheSelectionCopiesTheEmptyText();
    void choosingTheSelectedRowAgainCopiesItAgain_data();
    void choosingTheSelectedRowAgainCopiesItAgain();
    void firstKeyOnTheFocusedListChoosesARow_data();
    void firstKeyOnTheFocusedListChoosesARow();
    void onlyTheUsersSelectionTouchesTheClipboard();
    void headingIsTheLocalizedSuggestionsText_data();
    void headingIsTheLocalizedSuggestionsText();
    void withoutACheckerEveryLongTextReportsOneError();
};

void TestLookup::asksFromTwoCharactersOnWithTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asked");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("one letter") << QStringLiteral("a") << false;
    QTest::newRow("one accented letter") << QStringLiteral(u"é") << false;
    // One character outside the BMP is two UTF-16 units, yet nothing is asked, so length counts
    // characters, not units.
    QTest::newRow("one letter outside the BMP") << QStringLiteral(u"\U0001D11E") << false;
    QTest::newRow("two letters") << QStringLiteral("ab") << true;
    QTest::newRow("two non-ASCII letters") << QStringLiteral(u"éü") << true;
    // The whole text goes to the checker as is, trailing space and second word included.
    QTest::newRow("trailing blank") << QStringLiteral("word ") << true;
    QTest::newRow("two words") << QStringLiteral("two Words") << true;
}

void TestLookup::asksFromTwoCharactersOnWithTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(bool, asked);
    LookupFixture f;
    MainWindow* w = openEnglishWindow(f);
    QVERIFY(w);
    // "seed" fills the list first, so a case that asks nothing must also empty it.
    f.services.spell.defaultGuesses = {QStringLiteral("one"), QStringLiteral("two")};
    w->MainTextField()->setText(QStringLiteral("seed"));
    f.services.spell.guessCalls.clear();

    w->MainTextField()->setText(text);
    // Exactly one call, prefixed by the language code, or none.
    QCOMPARE(f.services.spell.guessCalls, asked ? QStringList{QStringLiteral("en:") + text} : QStringList());
    QCOMPARE(rowsOf(w->SuggestionsListBox()), asked ? f.services.spell.defaultGuesses : QStringList());
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.services.desktop.calls.isEmpty());
}

void TestLookup::listsEveryNonEmptyGuessInOrder()
{
    LookupFixture f;
    MainWindow* w = openEnglishWindow(f);
    QVERIFY(w);
    f.services.spell.guesses.insert(QStringLiteral("en:tset"),
                                    {QStringLiteral("test"), QString(), QStringLiteral("test"), QStringLiteral("set")});
    w->MainTextField()->setText(QStringLiteral("tset"));
    // The empty guess is dropped and the duplicate kept, giving three rows in order.
    QCOMPARE(rowsOf(w->SuggestionsListBox()), (QStringList{"test", "test", "set"}));

    // A null array leaves the three rows untouched.
    MainWindow::copyArrayToList(nullptr, w->SuggestionsListBox()); // no array: nothing changes
    QCOMPARE(w->SuggestionsListBox()->listCount(), 3);

    // No guesses exist for "tsetx", so the lookup empties the list.
    w->MainTextField()->setText(QStringLiteral("tsetx")); // no guesses
    QCOMPARE(w->SuggestionsListBox()->listCount(), 0);
}

void TestLookup::deletingToOneCharacterEmptiesTheList()
{
    LookupFixture f;
    MainWindow* w = openEnglishWindow(f);
    QVERIFY(w);
    f.services.spell.defaultGuesses = {QStringLiteral("at")};
    // "t" asks nothing; "ta" asks once.
    QTest::keyClicks(w->MainTextField(), QStringLiteral("ta"));
    QCOMPARE(rowsOf(w->SuggestionsListBox()), QStringList{"at"});
    QCOMPARE(f.services.spell.guessCalls, QStringList{"en:ta"});

    // Backspace leaves "t": the list empties without a new lookup.
    QTest::keyClick(w->MainTextField(), Qt::Key_Backspace);
    QCOMPARE(w->SuggestionsListBox()->listCount(), 0);
    QCOMPARE(f.services.spell.guessCalls, QStringList{"en:ta"});
}

void TestLookup::choosingARowCopiesItsText()
{
    LookupFixture f;
    platform::ListBox* list = listOfGuesses(f, {"alpha", "beta", "gamma"});
    QVERIFY(list);

    // Each user choice copies the row's text once.
    clickRow(list, 0);
    QCOMPARE(f.services.desktop.calls, QStringList{"clipboard:alpha"});
    clickRow(list, 2);
    QCOMPARE(f.services.desktop.calls, (QStringList{"clipboard:alpha", "clipboard:gamma"}));
    // Up from row 2 selects row 1 and copies "beta", the third call.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(f.services.desktop.clipboard, QStringLiteral("beta"));
    QCOMPARE(f.services.desktop.calls.size(), 3);
}

void TestLookup::clearingTheSelectionCopiesTheEmptyText()
{
    LookupFixture f;
    platform::ListBox* list = listOfGuesses(f, {"alpha", "beta"});
    QVERIFY(list);

    clickRow(list, 1);
    clickRow(list, 1, Qt::ControlModifier); // deselects
    QCOMPARE(list->listIndex(), -1);
    // Deselecting copies the empty text, recorded as "clipboard:" with nothing after.
    QCOMPARE(f.services.desktop.calls, (QStringList{"clipboard:beta", "clipboard:"}));
    QCOMPARE(f.services.desktop.clipboard, QString());
}

void TestLookup::choosingTheSelectedRowAgainCopiesItAgain_data()
{
    QTest::addColumn<int>("key"); // 0: a click on the row; -1: a double click's second press

    QTest::newRow("click") << 0;
    QTest::newRow("double click") << -1;
    // Return, Enter and Space on the selected row count as choosing it again.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Another program may have taken the clipboard since the row was chosen:
// choosing it again copies it again, once.
void TestLookup::choosingTheSelectedRowAgainCopiesItAgain()
{
    QFETCH(int, key);
    LookupFixture f;
    platform::ListBox* list = listOfGuesses(f, {"alpha", "beta", "gamma"});
    QVERIFY(list);
    clickRow(list, 1);
    QCOMPARE(f.services.desktop.calls, QStringList{"clipboard:beta"});

    if (key == 0)
        clickRow(list, 1);
    else if (key == -1)
        secondPressOfADoubleClick(list, 1);
    else
        QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->listIndex(), 1);
    // Exactly one more copy of "beta", whichever way was used.
    QCOMPARE(f.services.desktop.calls, (QStringList{"clipboard:beta", "clipboard:beta"}));

    // Moving to another row still copies once.
    clickRow(list, 2);
    QCOMPARE(f.services.desktop.calls, (QStringList{"clipboard:beta", "clipboard:beta", "clipboard:gamma"}));
    QTest::keyClick(list, Qt::Key_Up);
    // Up from row 2 back to row 1 copies "beta" again, the fourth call.
    QCOMPARE(f.services.desktop.calls.size(), 4);
    QCOMPARE(f.services.desktop.clipboard, QStringLiteral("beta"));
}

void TestLookup::firstKeyOnTheFocusedListChoosesARow_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("copied");

    // With nothing selected, Down, Home, Up, PageUp and Space all land on row 0 and End on the
    // last row.
    QTest::newRow("Down, nothing selected") << -1 << int(Qt::Key_Down) << "alpha";
    QTest::newRow("Home, nothing selected") << -1 << int(Qt::Key_Home) << "alpha";
    QTest::newRow("Up, nothing selected") << -1 << int(Qt::Key_Up) << "alpha";
    QTest::newRow("PageUp, nothing selected") << -1 << int(Qt::Key_PageUp) << "alpha";
    QTest::newRow("End, nothing selected") << -1 << int(Qt::Key_End) << "gamma";
    QTest::newRow("Space, nothing selected") << -1 << int(Qt::Key_Space) << "alpha";
    // With a row selected, the key moves from it as usual.
    QTest::newRow("Up from the last row") << 2 << int(Qt::Key_Up) << "beta";
    QTest::newRow("Down from the first row") << 0 << int(Qt::Key_Down) << "beta";
    QTest::newRow("Home from the last row") << 2 << int(Qt::Key_Home) << "alpha";
}

// Focus makes row 0 current without selecting it; the first key still counts
// from before row 0.
void TestLookup::firstKeyOnTheFocusedListChoosesARow()
{
    QFETCH(int, selectedBefore);
    QFETCH(int, key);
    QFETCH(QString, copied);
    LookupFixture f;
    platform::ListBox* list = listOfGuesses(f, {"alpha", "beta", "gamma"});
    QVERIFY(list);
    if (selectedBefore >= 0)
        clickRow(list, selectedBefore);
    // What taking the focus does to the list, whether or not the window is active.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &focusIn);
    QVERIFY(list->currentItem());
    QCOMPARE(list->listIndex(), selectedBefore);

    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(f.services.desktop.clipboard, copied);
    QCOMPARE(list->cell(list->listIndex(), 0), copied);
    // A row clicked beforehand already made one copy, so the key adds exactly one.
    QCOMPARE(f.services.desktop.calls.size(), selectedBefore >= 0 ? 2 : 1);
}

// The list raises its change for the user's selection only: building the
// window, filling the list and emptying it under a selection copy nothing.
void TestLookup::onlyTheUsersSelectionTouchesTheClipboard()
{
    LookupFixture f;
    MainWindow* w = openEnglishWindow(f);
    QVERIFY(w);
    QVERIFY(f.services.desktop.calls.isEmpty());
    f.services.spell.defaultGuesses = {QStringLiteral("alpha"), QStringLiteral("beta")};
    // "al" and "alh" are looked up and fill the list with both guesses.
    QTest::keyClicks(w->MainTextField(), QStringLiteral("alh"));
    clickRow(w->SuggestionsListBox(), 1);
    QCOMPARE(f.services.desktop.calls, QStringList{"clipboard:beta"});

    // "alhp" and "alhpa" refill the list while row 1 is selected.
    QTest::keyClicks(w->MainTextField(), QStringLiteral("pa")); // relisted twice under the selection
    QCOMPARE(w->SuggestionsListBox()->listCount(), 2);
    w->MainTextField()->clear();
    QCOMPARE(w->SuggestionsListBox()->listCount(), 0);
    QCOMPARE(f.services.desktop.calls, QStringList{"clipboard:beta"});
}

void TestLookup::headingIsTheLocalizedSuggestionsText_data()
{
    QTest::addColumn<bool>("withCatalog");
    QTest::addColumn<QString>("heading");
    QTest::newRow("no catalog") << false << QStringLiteral("Suggestions");
    QTest::newRow("German catalog") << true << QStringLiteral(u"Vorschläge");
}

void TestLookup::headingIsTheLocalizedSuggestionsText()
{
    QFETCH(bool, withCatalog);
    // The catalog lives on this stack frame, so it is removed before the function returns.
    GermanHeading catalog;
    if (withCatalog)
        QCoreApplication::installTranslator(&catalog);
    LookupFixture f;
    MainWindow* w = f.open();
    // Removed before the check, showing the heading keeps the text it got when the window was
    // built.
    QCoreApplication::removeTranslator(&catalog);
    QTEST(w->SuggestionsListBox()->heading(0), "heading");
    QVERIFY(!w->SuggestionsListBox()->isHeaderHidden());
}

// Typed, deleted and set: every change that leaves two or more characters
// reports one error, and the program goes on.
void TestLookup::withoutACheckerEveryLongTextReportsOneError()
{
    LookupFixture f;
    // The checker cannot be created, so no lookup has a checker to ask.
    f.services.setSpellCheckerFails(true);
    MainWindow* w = f.open();
    QCOMPARE(f.services.desktop.messages, QStringList{"The NS spell checker could not be created."});
    QVERIFY(f.errors.isEmpty());
    QLineEdit* field = w->MainTextField();

    struct Step {
        Qt::Key key;
        const char* text;
        int errors;
    };
    // Only texts of two or more characters record an error: "ab", "abc" and "ab" again one each,
    // "a" and "" none.
    const Step steps[] = {
        {Qt::Key_A, "a", 0},         {Qt::Key_B, "ab", 1},        {Qt::Key_C, "abc", 1},
        {Qt::Key_Backspace, "ab", 1}, {Qt::Key_Backspace, "a", 0}, {Qt::Key_Backspace, "", 0},
    };
    for (const Step& step : steps) {
        f.errors.clear();
        QTest::keyClick(field, step.key);
        QCOMPARE(field->text(), QString(step.text));
        // QStringList(n, s) builds n copies, so an expected 0 gives an empty list.
        QCOMPARE(f.errors, QStringList(step.errors, QStringLiteral("NilObjectException")));
        QCOMPARE(w->SuggestionsListBox()->listCount(), 0);
    }

    f.errors.clear();
    field->setText(QStringLiteral("abcd"));
    QCOMPARE(f.errors, QStringList{"NilObjectException"});
    // "c" is one character and records nothing, so the count stays at the one from "abcd".
    field->setText(QStringLiteral("c"));
    QCOMPARE(f.errors.size(), 1);
}

QTEST_MAIN(TestLookup)
#include "test_lookup.moc"
