/*
 * Builds the Enchant-backed spell checker. The factory opens an EnchantDictionarySet, builds a
 * DictionaryCatalog from its installed tags and the user's languages, and hands both to a private
 * SpellChecker. The checker keeps one language code. Before each suggestion, a single language is
 * turned into a dictionary tag by the catalog, while the multilingual code asks every preferred
 * tag in turn and merges the results.
 */
#include "EnchantSpellChecker.h"

#include "EnchantDictionaries.h"
#include "EnchantDictionarySet.h"
#include "MultilingualMerge.h"

namespace platform {

namespace {

class EnchantSpellChecker : public SpellChecker {
public:
    EnchantSpellChecker(std::unique_ptr<EnchantDictionarySet> dictionaries, DictionaryCatalog catalog)
        : dictionaries_(std::move(dictionaries))
        , catalog_(std::move(catalog))
        , language_(catalog_.startLanguage())
    {
    }

    QString language() const override { return language_; }

    bool setLanguage(const QString& code) override
    {
        // A code is accepted only when it leads to a dictionary: the multilingual code needs a
        // non-empty catalog, and any other code must resolve to a tag. A rejected code leaves the
        // current language as it was.
        if (code == QLatin1String(kMultilingual) ? catalog_.isEmpty() : catalog_.resolve(code).isEmpty())
            return false;
        language_ = code;
        return true;
    }

    QStringList guessesForWord(const QString& word) override
    {
        if (language_ == QLatin1String(kMultilingual))
            return multilingualGuesses(word);
        const QString tag = catalog_.resolve(language_);
        // A language that resolves to no tag gives no guesses, so the dictionaries are never asked
        // with an empty tag.
        return tag.isEmpty() ? QStringList() : dictionaries_->suggest(tag, word);
    }

private:
    // Every installed language in the user's order of preference, in the
    // dictionaries the single languages use.
    QStringList multilingualGuesses(const QString& word)
    {
        return mergeGuesses(catalog_.preferredTags(),
                            [&](const QString& tag) { return dictionaries_->suggest(tag, word); });
    }

    std::unique_ptr<EnchantDictionarySet> dictionaries_;
    DictionaryCatalog catalog_;
    QString language_;
};

} // namespace

std::unique_ptr<SpellChecker> createEnchantSpellChecker()
{
    auto dictionaries = std::make_unique<EnchantDictionarySet>();
    // An invalid set means Enchant could not be used, so no checker is made and no catalog is
    // built.
    if (!dictionaries->isValid())
        return nullptr;
    DictionaryCatalog catalog(dictionaries->installedTags(), UserLanguages::fromEnvironment());
    return std::make_unique<EnchantSpellChecker>(std::move(dictionaries), std::move(catalog));
}

} // namespace platform
