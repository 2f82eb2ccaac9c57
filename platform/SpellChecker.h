#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop's spell checker as the lookup window sees it: one current
// language and the guesses for a word in that language.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;

    // The current language code, exactly as last taken by setLanguage(), or
    // the start language; empty when there is none.
    virtual QString language() const = 0;

    // Switches to `code` when the checker can check it and returns true; a
    // code not taken leaves the language as it was.
    virtual bool setLanguage(const QString& code) = 0;

    // The checker's guesses for `word`, whole, in the current language; empty
    // when there are none.
    virtual QStringList guessesForWord(const QString& word) = 0;
};

} // namespace platform
