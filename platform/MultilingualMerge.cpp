/*
 * Merges guesses across languages in order, dropping repeats: guesses [a, b] and then [b, c] give
 * [a, b, c].
 */
#include "MultilingualMerge.h"

#include <QSet>

namespace platform {

QStringList mergeGuesses(const QStringList& languages,
                         const std::function<QStringList(const QString& language)>& guessesIn)
{
    QStringList merged;
    QSet<QString> seen;
    for (const QString& language : languages) {
        for (const QString& guess : guessesIn(language)) {
            if (!seen.contains(guess)) {
                seen.insert(guess);
                merged << guess;
            }
        }
    }
    return merged;
}

} // namespace platform
