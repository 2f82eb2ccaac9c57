/*
 * Times the program's lookup (setting the main field's text until the suggestion list is filled)
 * against Enchant's suggest for the same word. It first checks that both give identical lists. The
 * window's language is chosen first; the Enchant reference then opens the matching dictionary.
 * Each word is timed on both sides back to back, and the medians plus a median of paired ratios
 * are reported.
 */
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "EnchantReference.h"
#include "Stopwatch.h"

#include "lookup/MainWindow.h"
#include "platform/ListBox.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <vector>

namespace {

// Reads only the first column of each suggestion row, in list order.
QStringList listedRows(MainWindow* window)
{
    QStringList rows;
    const platform::ListBox* list = window->SuggestionsListBox();
    for (int row = 0; row < list->listCount(); ++row)
        rows << list->cell(row, 0);
    return rows;
}

} // namespace

std::optional<LookupFigures> measureLookup(const QString& code, const QStringList& words, int rounds)
{
    MainWindow* window = MainWindow::instance();
    window->show();
    if (!chooseLanguage(window, code))
        return std::nullopt;
    EnchantReference enchant(code);
    if (!enchant.isOpen())
        return std::nullopt;

    QLineEdit* field = window->MainTextField();
    std::vector<QByteArray> utf8;
    for (const QString& word : words)
        utf8.push_back(word.toUtf8());

    LookupFigures figures;
    figures.tag = enchant.tag();

    // Warm-up: loads the dictionaries on both sides and checks that both
    // give the same list.
    for (qsizetype i = 0; i < words.size(); ++i) {
        field->setText(words[i]);
        // QStringList equality depends on order, so the same words in a different order also count
        // as a disagreement.
        if (listedRows(window) != enchant.suggest(utf8[size_t(i)]))
            ++figures.disagreements;
    }

    std::vector<double> program;
    std::vector<double> reference;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            // The field is emptied when it already holds this word, so the timed setText is always
            // a real change of text. This only happens when the previous word was the same, or
            // there is one word.
            if (field->text() == words[i])
                field->setText(QString());
            // Lets the work caused by the clearing finish before the clock starts.
            QCoreApplication::processEvents();

            double programMs = 0;
            double enchantMs = 0;
            const auto timeProgram = [&] {
                Stopwatch clock;
                field->setText(words[i]);
                programMs = clock.elapsedMs();
            };
            const auto timeEnchant = [&] { enchantMs = enchant.timeSuggest(utf8[size_t(i)]); };
            // Hunspell's time varies with load: the two sides run back to
            // back, taking turns at going first.
            if ((round + i) % 2 == 0) {
                timeProgram();
                timeEnchant();
            } else {
                timeEnchant();
                timeProgram();
            }
            program.push_back(programMs);
            reference.push_back(enchantMs);
            // A zero Enchant time would divide by zero, so that pair is left out of the ratios but
            // kept in both medians.
            if (enchantMs > 0)
                ratios.push_back(programMs / enchantMs);
        }
    }
    field->setText(QString());

    figures.programMs = median(program);
    figures.enchantMs = median(reference);
    figures.pairedRatio = median(ratios);
    // rounds × words: for example, 5 rounds of 70 words gives 350 per side.
    figures.samples = int(program.size());
    return figures;
}
