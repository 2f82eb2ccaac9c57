// The lookup itself: every change of the word lists the spell checker's
// guesses, and choosing one puts it on the clipboard.
#include "MainWindow.h"

#include "platform/Desktop.h"
#include "platform/Guard.h"
#include "platform/ListBox.h"
#include "platform/Localization.h"
#include "platform/Services.h"

#include <QLineEdit>

QString MainWindow::SuggestionsListBoxHeadingMessage()
{
    return platform::localizedString("MainWindow.SuggestionsListBoxHeadingMessage", QStringLiteral("Suggestions"));
}

// Every edit of the field reruns the lookup, so the list follows the current text.
void MainWindow::MainTextField_TextChange()
{
    checkSpelling();
}

void MainWindow::checkSpelling()
{
    platform::ListBox* list = platform::checkNotNil(SuggestionsListBox());
    // Cleared before the length check, so a word shortened below two characters leaves an empty
    // list rather than the previous word's guesses.
    list->deleteAllRows();
    QLineEdit* field = platform::checkNotNil(MainTextField());
    // Counted in characters: one outside the BMP is two UTF-16 units.
    if (field->text().toUcs4().size() < 2)
        return;
    platform::SpellChecker* checker = platform::checkNotNil(nSSpellChecker_.get());
    const QStringList guesses = checker->guessesForWord(field->text());
    copyArrayToList(&guesses, list);
}

void MainWindow::copyArrayToList(const QStringList* array, platform::ListBox* list)
{
    if (!array)
        return;
    for (const QString& guess : *array) {
        // Empty texts are skipped, so they never become blank rows.
        if (!guess.isEmpty())
            platform::checkNotNil(list)->addRow(guess);
    }
}

void MainWindow::SuggestionsListBox_Open()
{
    // The heading goes on column 0, the column the clipboard copy reads.
    platform::checkNotNil(SuggestionsListBox())->setHeading(0, SuggestionsListBoxHeadingMessage());
}

void MainWindow::SuggestionsListBox_Change()
{
    const platform::ListBox* list = platform::checkNotNil(SuggestionsListBox());
    platform::Desktop* desktop = platform::services().desktop;
    // Without a desktop service the clipboard is left as it was.
    if (!desktop)
        return;
    // A negative index puts empty text on the clipboard instead of reading a cell.
    const int row = list->listIndex();
    desktop->setClipboardText(row >= 0 ? list->cell(row, 0) : QString());
}
