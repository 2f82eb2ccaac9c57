#pragma once

#include "platform/SpellChecker.h"

#include <QHash>
#include <QStringList>

#include <functional>

// A spell checker that takes only the codes a test names, can report a code
// back in another form, and answers the guesses the test scripted. Shared
// state lets the test watch what the window asked.
struct SpellScript {
    QStringList takenCodes;          // codes that setLanguage() takes
    bool takeEveryCode = false;      // or take every code
    QHash<QString, QString> reportAs; // code -> what language() reports after taking it
    QString startLanguage;
    QHash<QString, QStringList> guesses; // "code:word" -> guesses
    QStringList defaultGuesses;          // for any other word
    std::function<void(const QString& code)> onSetLanguage; // runs first in every setLanguage()

    // Filled by the checker.
    QStringList setLanguageCalls;
    QStringList guessCalls; // "code:word"
};

class ScriptedSpellChecker : public platform::SpellChecker {
public:
    explicit ScriptedSpellChecker(SpellScript* script) : script_(script), language_(script->startLanguage) {}

    QString language() const override { return language_; }

    bool setLanguage(const QString& code) override
    {
        script_->setLanguageCalls << code;
        if (script_->onSetLanguage)
            script_->onSetLanguage(code);
        if (!script_->takeEveryCode && !script_->takenCodes.contains(code))
            return false;
        language_ = script_->reportAs.value(code, code);
        return true;
    }

    QStringList guessesForWord(const QString& word) override
    {
        const QString key = language_ + QLatin1Char(':') + word;
        script_->guessCalls << key;
        return script_->guesses.value(key, script_->defaultGuesses);
    }

private:
    SpellScript* script_;
    QString language_;
};
