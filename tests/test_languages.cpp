// The language popup: the built-in table, which of its codes become rows,
// the row chosen at open and what choosing another row does.
#include "doubles/LookupFixture.h"

#include "lookup/LanguageTable.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"

#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Decodes the table's name bytes as UTF-8, so a non-ASCII name such as row 203's comes out as
// proper characters; the row is not range-checked, so callers keep it within the 213 rows.
QString nameAt(int row)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(languageTable()[size_t(row)].name));
}

// The code is read as Latin-1, which gives the plain text for the two-letter codes and for
// "Multilingual".
QString codeAt(int row)
{
    return QString::fromLatin1(languageTable()[size_t(row)].code);
}

// Walks the popup from row 0 to the last, so an empty popup gives an empty list and the order can
// be compared directly with expected rows.
QStringList rowTexts(const platform::PopupMenu* popup)
{
    QStringList texts;
    for (int r = 0; r < popup->listCount(); ++r)
        texts << popup->itemText(r);
    return texts;
}

// Same walk as rowTexts but over tags; an untagged row adds an empty string instead of being
// skipped, so list indexes stay equal to row indexes.
QStringList rowTags(const platform::PopupMenu* popup)
{
    QStringList tags;
    for (int r = 0; r < popup->listCount(); ++r)
        tags << popup->rowTag(r);
    return tags;
}

} // namespace

// Qt Test runs each private slot as one test; a slot ending in _data supplies named rows that its
// partner reads with QFETCH or QTEST, and the partner runs once per row.
class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void popupSelectsNothingByItselfAndReportsEverySetting();
    void tableHasItsRowsNamesAndSynonyms();
    void listsTheCodesTheCheckerTakes_data();
    void listsTheCodesTheCheckerTakes();
    void everyCodeTakenListsTheWholeTable();
    void choosesTheInitialRow_data();
    void choosesTheInitialRow();
    void checkerThatCannotBeCreatedLeavesThePopupEmpty_data();
    void checkerThatCannotBeCreatedLeavesThePopupEmpty();
    void choosingARowStoresItThenSwitchesThenRelists();
    void savedRowOutsideThePopupCountsAsNoneSaved_data();
    void savedRowOutsideThePopupCountsAsNoneSaved();
};

// QComboBox selects its first row by itself and is silent when its row is
// set again; the popup does neither.
void TestLanguages::popupSelectsNothingByItselfAndReportsEverySetting()
{
    // The spy counts every change signal from here on; its size after each step shows whether that
    // step raised one.
    platform::PopupMenu popup;
    QSignalSpy changes(&popup, &platform::PopupMenu::change);
    popup.addRow(QStringLiteral("English"));
    popup.addRow(QStringLiteral("French"));
    popup.setRowTag(1, QStringLiteral("fr"));
    // Two rows added and none chosen: the index stays -1 and nothing is reported.
    QCOMPARE(popup.listIndex(), -1);
    QCOMPARE(changes.size(), 0);

    popup.setListIndex(1);
    QCOMPARE(popup.listIndex(), 1);
    QCOMPARE(changes.size(), 1);
    popup.setListIndex(1); // the same row again
    // Setting the already selected row still reports, so the count goes from 1 to 2.
    QCOMPARE(changes.size(), 2);
    popup.addRow(QStringLiteral("German")); // adding keeps the selection, silently
    QCOMPARE(popup.listIndex(), 1);
    QCOMPARE(changes.size(), 2);
    popup.setListIndex(7); // no such row
    // An index past the last row clears the selection to -1 and still reports, making three.
    QCOMPARE(popup.listIndex(), -1);
    QCOMPARE(changes.size(), 3);

    // This fourth report puts a known row under the key press, so the keyboard choice below is the
    // fifth.
    popup.setListIndex(0);
    // Shown and focused so the key event reaches the popup as user input.
    popup.show();
    popup.setFocus();
    QTest::keyClick(&popup, Qt::Key_Down); // the user's choice
    QCOMPARE(popup.listIndex(), 1);
    QCOMPARE(changes.size(), 5);

    QCOMPARE(popup.rowTag(1), QStringLiteral("fr"));
    // Row 0 was never tagged and rows -1 and 3 do not exist; each gives an empty tag rather than
    // failing.
    QCOMPARE(popup.rowTag(0), QString());
    QCOMPARE(popup.rowTag(-1), QString());
    QCOMPARE(popup.rowTag(3), QString());
}

void TestLanguages::tableHasItsRowsNamesAndSynonyms()
{
    const auto& table = languageTable();
    // 213 rows: 212 languages with two-letter codes and a final "Multilingual" row.
    QCOMPARE(table.size(), size_t(213));
    QSet<QString> names;
    QHash<QString, QList<int>> rowsOfCode;
    for (int r = 0; r < 213; ++r) {
        names << nameAt(r);
        rowsOfCode[codeAt(r)] << r;
        // The last row is excluded because its code is the word "Multilingual", not two letters.
        if (r < 212)
            QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]{2}$")).match(codeAt(r)).hasMatch(), qPrintable(codeAt(r)));
    }
    // Every name is distinct but only 185 codes are: 213 − 185 = 28 rows repeat an earlier row's
    // code, which is exactly the number of extra rows in the synonym map below ("cu" has 5 rows,
    // so 4 extra).
    QCOMPARE(names.size(), 213);
    QCOMPARE(rowsOfCode.size(), 185);
    QCOMPARE(nameAt(212), QStringLiteral("Multilingual"));
    QCOMPARE(codeAt(212), QStringLiteral("Multilingual"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(table[203].name)), QByteArray("Volap\xC3\xBCk"));

    // Alphabetical, but for "Northern Sami" before "North Ndebele".
    for (int r = 0; r < 211; ++r) {
        // QString's operator< compares UTF-16 units, so "Northern Sami" (row 131) sorts after
        // "North Ndebele" (row 132): at the sixth character 'e' is greater than the space. Row 212
        // is never compared, since r stops at 210.
        const bool before = nameAt(r) < nameAt(r + 1);
        QVERIFY2(r == 131 ? !before : before, qPrintable(nameAt(r) + QStringLiteral(" / ") + nameAt(r + 1)));
    }
    QCOMPARE(nameAt(131), QStringLiteral("Northern Sami"));

    // Each code held by more than one row, with its rows ascending; "nd" row 132 is the North
    // Ndebele row from the order check.
    const QHash<QString, QList<int>> synonyms = {
        {"nb", {21, 134}},  {"es", {26, 175}},          {"ca", {27, 200}},  {"ny", {30, 31, 136}},
        {"za", {33, 210}},  {"cu", {34, 35, 140, 141, 142}}, {"nl", {44, 53}}, {"gd", {57, 163}},
        {"ki", {62, 93}},   {"kl", {64, 87}},           {"ht", {67, 68}},   {"kj", {99, 101}},
        {"lb", {105, 112}}, {"li", {106, 107, 108}},    {"nv", {125, 126}}, {"nd", {127, 132}},
        {"nr", {128, 174}}, {"nn", {135, 137}},         {"oc", {138, 151}}, {"os", {144, 145}},
        {"pa", {147, 152}}, {"si", {168, 169}},         {"ug", {195, 198}},
    };
    for (auto it = rowsOfCode.cbegin(); it != rowsOfCode.cend(); ++it) {
        // Rows were appended in ascending order, so a code missing from the map must have exactly
        // one row, its first.
        const QList<int> expected = synonyms.value(it.key(), {it.value().first()});
        QVERIFY2(it.value() == expected, qPrintable(it.key()));
    }
}

void TestLanguages::listsTheCodesTheCheckerTakes_data()
{
    // "taken" is what the checker accepts; "texts" and "tags" are the expected popup rows in table
    // order.
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("reportedAs"); // "code=form", or empty
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("English and French") << QStringList{"en", "fr"} << QString() << QStringList{"English", "French"}
                                        << QStringList{"en", "fr"};
    QTest::newRow("English reported with its region") << QStringList{"en", "fr"} << QStringLiteral("en=en_US")
                                                      << QStringList{"French"} << QStringList{"fr"};
    QTest::newRow("French reported in capitals") << QStringList{"en", "fr"} << QStringLiteral("fr=FR")
                                                 << QStringList{"English"} << QStringList{"en"};
    // Dutch and Flemish share "nl", Castilian and Spanish share "es"; all four rows appear in
    // table order (rows 26, 44, 53, 175).
    QTest::newRow("synonyms each get a row") << QStringList{"nl", "es"} << QString()
                                             << QStringList{"Castilian", "Dutch", "Flemish", "Spanish"}
                                             << QStringList{"es", "nl", "nl", "es"};
    QTest::newRow("nothing taken") << QStringList() << QString() << QStringList() << QStringList();
}

void TestLanguages::listsTheCodesTheCheckerTakes()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, reportedAs);
    LookupFixture f;
    f.services.spell.takenCodes = taken;
    if (!reportedAs.isEmpty())
        f.services.spell.reportAs.insert(reportedAs.section('=', 0, 0), reportedAs.section('=', 1));
    MainWindow* w = f.open();

    // QTEST compares with the "texts" column of the current data row.
    QTEST(rowTexts(w->LanguagePopupMenu()), "texts");
    QTEST(rowTags(w->LanguagePopupMenu()), "tags");
    // Every table row was probed, in order, synonyms included.
    QVERIFY(f.services.spell.setLanguageCalls.size() >= 213);
    // The first 213 calls are the table's codes in row order, so a shared code such as "es" is
    // probed once per row it has.
    for (int r = 0; r < 213; ++r)
        QCOMPARE(f.services.spell.setLanguageCalls[r], codeAt(r));
    // Opening records no errors and makes no desktop calls such as clipboard writes.
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.services.desktop.calls.isEmpty());
}

void TestLanguages::everyCodeTakenListsTheWholeTable()
{
    LookupFixture f;
    // The checker accepts any code, so every table row becomes a popup row.
    f.services.spell.takeEveryCode = true;
    f.services.spell.startLanguage = QStringLiteral("fr");
    MainWindow* w = f.open();
    platform::PopupMenu* popup = w->LanguagePopupMenu();

    // Texts and tags match the table one to one, repeated codes and "Multilingual" included.
    QCOMPARE(popup->listCount(), 213);
    for (int r = 0; r < 213; ++r) {
        QCOMPARE(popup->itemText(r), nameAt(r));
        QCOMPARE(popup->rowTag(r), codeAt(r));
    }
    QCOMPARE(popup->itemText(203), QStringLiteral(u"Volap\u00FCk"));
    QCOMPARE(popup->itemText(26), QStringLiteral("Castilian"));
    QCOMPARE(popup->rowTag(26), QStringLiteral("es"));
    QCOMPARE(popup->itemText(175), QStringLiteral("Spanish"));
    QCOMPARE(popup->rowTag(175), QStringLiteral("es"));
    QCOMPARE(popup->itemText(212), QStringLiteral("Multilingual"));
    QCOMPARE(popup->rowTag(212), QStringLiteral("Multilingual"));

    // The last probe left "Multilingual"; the chosen row's language replaced it.
    QCOMPARE(popup->listIndex(), 54);
    QCOMPARE(w->checkerLanguage(), QStringLiteral("fr"));
}

void TestLanguages::choosesTheInitialRow_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    // enFr gives the rows English and French, indexes 0 and 1.
    const QStringList enFr{"en", "fr"};
    // Rows: Castilian, English, French, German, Spanish.
    const QStringList five{"de", "en", "es", "fr"};
    QTest::newRow("start language") << enFr << "fr" << -1 << 1 << "fr";
    // "es" is the tag of Castilian (row 0) and Spanish (row 4); the later row is chosen.
    QTest::newRow("last synonym wins") << five << "es" << -1 << 4 << "es";
    // With no row for "de", as with an empty start language, row 0 is chosen.
    QTest::newRow("start language not listed") << enFr << "de" << -1 << 0 << "en";
    QTest::newRow("no start language") << enFr << "" << -1 << 0 << "en";
    // A valid saved row wins: row 3 is German, so the checker ends in "de" although it started in
    // "fr".
    QTest::newRow("saved row over start language") << five << "fr" << 3 << 3 << "de";
    // Saved row 0 is valid too, so it is not taken as none saved.
    QTest::newRow("saved row 0 over start language") << enFr << "fr" << 0 << 0 << "en";
}

void TestLanguages::choosesTheInitialRow()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, start);
    QFETCH(int, saved);
    QFETCH(int, row);
    QFETCH(QString, code);
    LookupFixture f;
    f.services.spell.takenCodes = taken;
    f.services.spell.startLanguage = start;
    // The saved row is static and set before opening; -1 stands for none saved.
    PreferencesModule::languagePopupMenuIndex_ = saved;
    MainWindow* w = f.open();

    QCOMPARE(w->LanguagePopupMenu()->listIndex(), row);
    // The chosen row is written back to the preference, also when it came from the start language.
    QCOMPARE(PreferencesModule::languagePopupMenuIndex_, row);
    QCOMPARE(w->checkerLanguage(), code);
    // The probe, the way back to the start language, then the one change
    // that applied the row.
    QCOMPARE(f.services.spell.setLanguageCalls.size(), 215);
    QCOMPARE(f.services.spell.setLanguageCalls[213], start);
    QCOMPARE(f.services.spell.setLanguageCalls.last(), code);
    // No text was typed, so no guesses were asked for.
    QVERIFY(f.services.spell.guessCalls.isEmpty());
    QVERIFY(f.errors.isEmpty());
}

void TestLanguages::checkerThatCannotBeCreatedLeavesThePopupEmpty_data()
{
    QTest::addColumn<int>("saved");
    QTest::newRow("no row saved") << -1;
    QTest::newRow("row 2 saved") << 2;
}

void TestLanguages::checkerThatCannotBeCreatedLeavesThePopupEmpty()
{
    QFETCH(int, saved);
    LookupFixture f;
    f.services.setSpellCheckerFails(true);
    PreferencesModule::languagePopupMenuIndex_ = saved;
    MainWindow* w = f.open();

    QCOMPARE(f.services.desktop.messages, QStringList{"The NS spell checker could not be created."});
    QCOMPARE(w->LanguagePopupMenu()->listCount(), 0);
    QCOMPARE(w->LanguagePopupMenu()->listIndex(), -1);
    // The preference is left as it was, -1 or 2, since there is no row to choose.
    QCOMPARE(PreferencesModule::languagePopupMenuIndex_, saved);
    QVERIFY(f.errors.isEmpty()); // no lookup ran
}

void TestLanguages::choosingARowStoresItThenSwitchesThenRelists()
{
    LookupFixture f;
    SpellScript& spell = f.services.spell;
    spell.takenCodes = {QStringLiteral("en"), QStringLiteral("fr")};
    spell.startLanguage = QStringLiteral("en");
    // Guesses are keyed by "code:word", so "chat" gives a different list in English and in French.
    spell.guesses.insert(QStringLiteral("en:chat"), {QStringLiteral("chat"), QStringLiteral("cat")});
    spell.guesses.insert(QStringLiteral("fr:chat"), {QStringLiteral("chat"), QStringLiteral("chatte"), QStringLiteral("achat")});
    MainWindow* w = f.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->MainTextField()->setText(QStringLiteral("chat"));
    QCOMPARE(rowsOf(w->SuggestionsListBox()), (QStringList{"chat", "cat"}));

    // Clearing the records leaves only what the row change causes.
    spell.setLanguageCalls.clear();
    spell.guessCalls.clear();
    QStringList seen; // what the window had done when the checker was switched
    // Runs at each checker switch, recording the saved row and how many guesses had been asked by
    // then.
    spell.onSetLanguage = [&](const QString& code) {
        seen << QStringLiteral("%1 row %2 guesses %3")
                    .arg(code)
                    .arg(PreferencesModule::languagePopupMenuIndex_)
                    .arg(spell.guessCalls.size());
    };
    QSignalSpy changes(w->LanguagePopupMenu(), &platform::PopupMenu::change);
    w->LanguagePopupMenu()->setFocus();
    // Down moves from English (row 0) to French (row 1) as a user choice.
    QTest::keyClick(w->LanguagePopupMenu(), Qt::Key_Down);

    QCOMPARE(changes.size(), 1);
    // One switch, to "fr", after the row was stored as 1 and before any guess was asked.
    QCOMPARE(seen, QStringList{"fr row 1 guesses 0"});
    // The same text is then looked up again, once, in French.
    QCOMPARE(spell.guessCalls, QStringList{"fr:chat"});
    QCOMPARE(rowsOf(w->SuggestionsListBox()), (QStringList{"chat", "chatte", "achat"}));
    QCOMPARE(PreferencesModule::languagePopupMenuIndex_, 1);
    QVERIFY(f.errors.isEmpty());
}

// A saved row that the popup does not have counts as none saved: the start
// language's row is chosen, asked in, and saved at quit.
void TestLanguages::savedRowOutsideThePopupCountsAsNoneSaved_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code"); // the language the lookup asks in
    // Rows: English, French, Multilingual; the probe ends on "Multilingual".
    const QStringList three{"en", "fr", "Multilingual"};
    // 99 is past the three rows, so the start language "fr", row 1, is chosen.
    QTest::newRow("beyond the rows") << three << "fr" << 99 << 1 << "fr";
    // 3 equals the row count, one past the last valid index 2.
    QTest::newRow("just past the last row") << three << "fr" << 3 << 1 << "fr";
    QTest::newRow("negative") << three << "fr" << -5 << 1 << "fr";
    // Without a start language the fallback is row 0, "en".
    QTest::newRow("beyond the rows, no start language") << three << "" << 99 << 0 << "en";
    // An empty popup leaves no row (-1) and an empty language.
    QTest::newRow("empty popup") << QStringList() << "" << 99 << -1 << "";
}

void TestLanguages::savedRowOutsideThePopupCountsAsNoneSaved()
{
    QFETCH(QStringList, taken);
    QFETCH(int, saved);
    QFETCH(int, row);
    QFETCH(QString, code);
    LookupFixture f;
    f.services.spell.takenCodes = taken;
    QFETCH(QString, start);
    f.services.spell.startLanguage = start;
    PreferencesModule::languagePopupMenuIndex_ = saved;
    MainWindow* w = f.open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    platform::PopupMenu* popup = w->LanguagePopupMenu();

    // Tags equal the taken codes, so "Multilingual" is a row of its own.
    QCOMPARE(rowTags(popup), taken);
    QCOMPARE(popup->listIndex(), row);
    QCOMPARE(w->checkerLanguage(), code);
    w->MainTextField()->setText(QStringLiteral("chat"));
    // The word is asked in the chosen language; with an empty popup it is still asked once, as
    // ":chat".
    QCOMPARE(f.services.spell.guessCalls, QStringList{code + QStringLiteral(":chat")});
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.services.desktop.calls.isEmpty());

    if (row >= 0) {
        PreferencesModule::savePreferences(); // as at quit
        // Putting the bad value back in memory means the load can only give the chosen row if the
        // save wrote it; saved 99 with start "fr" reloads as 1.
        PreferencesModule::languagePopupMenuIndex_ = saved;
        PreferencesModule::loadPreferences();
        QCOMPARE(PreferencesModule::languagePopupMenuIndex_, row);

        // The user can still choose another language.
        popup->setFocus();
        // Down goes to the next row, French to "Multilingual" or English to French, and the
        // checker follows.
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->listIndex(), row + 1);
        QCOMPARE(PreferencesModule::languagePopupMenuIndex_, row + 1);
        QCOMPARE(w->checkerLanguage(), taken[row + 1]);
    }
}

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
