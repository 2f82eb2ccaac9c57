/*
 * Compares lookups in the "Multilingual" entry with lookups in each single language it merges, all
 * in the main window. The single languages are read from the popup. Each word is then looked up in
 * every language in turn for a warm-up round plus `rounds` kept rounds. Each language's figure is
 * the sum over the words of that word's median time.
 */
#include "Benchmarks.h"

#include "BenchProgram.h"
#include "Stopwatch.h"

#include "lookup/MainWindow.h"
#include "platform/EnchantDictionaries.h"
#include "platform/PopupMenu.h"

#include <QLineEdit>

#include <map>
#include <vector>

namespace {

// The codes of the popup's single languages, each once, in popup order.
QStringList singleLanguages(MainWindow* window)
{
    QStringList codes;
    const platform::PopupMenu* popup = window->LanguagePopupMenu();
    for (int row = 0; row < popup->listCount(); ++row) {
        const QString code = popup->rowTag(row);
        // The multilingual row is skipped, and a code already seen is not added again.
        if (code != QLatin1String(platform::kMultilingual) && !codes.contains(code))
            codes << code;
    }
    return codes;
}

} // namespace

std::optional<MultilingualFigures> measureMultilingual(const QStringList& words, int rounds)
{
    MainWindow* window = MainWindow::instance();
    window->show();
    QLineEdit* field = window->MainTextField();
    const QStringList singles = singleLanguages(window);
    // Multilingual comes last in each word's turn, after every single language.
    const QStringList codes = singles + QStringList{QString::fromLatin1(platform::kMultilingual)};

    // samples[code][word index]: one lookup time per round. The languages
    // take turns word by word, so that a change of load hits them alike;
    // round 0 loads the dictionaries and is not kept.
    std::map<QString, std::vector<std::vector<double>>> samples;
    for (const QString& code : codes)
        samples[code].resize(size_t(words.size()));
    // The bound includes `rounds`, so there are rounds + 1 passes, of which pass 0 is the warm-up.
    for (int round = 0; round <= rounds; ++round) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            for (const QString& code : codes) {
                // Emptied before the language changes, so that the timed setText below is always a
                // change from empty to the word.
                field->setText(QString());
                if (!chooseLanguage(window, code))
                    return std::nullopt;
                const Stopwatch clock;
                field->setText(words[i]);
                const double ms = clock.elapsedMs();
                if (round > 0)
                    samples[code][size_t(i)].push_back(ms);
            }
        }
    }
    field->setText(QString());

    MultilingualFigures figures;
    figures.languages = singles;
    figures.words = int(words.size());
    figures.rounds = rounds;
    for (const QString& code : singles) {
        double total = 0;
        // Median per word, then summed: medians of 2 ms and 3 ms for two words give 5 ms.
        for (const std::vector<double>& perWord : samples[code])
            total += median(perWord);
        figures.singleMs << total;
        figures.sumOfSinglesMs += total;
        // The slowest single language is the largest of these per-language sums.
        figures.slowestSingleMs = std::max(figures.slowestSingleMs, total);
    }
    for (const std::vector<double>& perWord : samples[QString::fromLatin1(platform::kMultilingual)])
        figures.multilingualMs += median(perWord);
    return figures;
}
