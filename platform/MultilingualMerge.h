#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The guesses of every language in `languages`, asked one after another in
// that order, each guess kept once, where it first appears. One after
// another: hunspell bounds a search by the process's CPU time, so searches
// run at once cut each other short.
QStringList mergeGuesses(const QStringList& languages,
                         const std::function<QStringList(const QString& language)>& guessesIn);

} // namespace platform
