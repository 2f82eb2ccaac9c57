#include "EnchantSpellChecker.h"

#include "EnchantDictionaries.h"

#include <enchant.h>

#include <QHash>

namespace platform {

namespace {

// One broker and the dictionaries it has loaded, used on one thread only:
// Enchant is not safe across threads that share a broker, and hunspell sets
// up process-wide tables without a lock when it loads a dictionary.
class DictionarySet {
public:
    DictionarySet() : broker_(enchant_broker_init()) {}
    ~DictionarySet()
    {
        if (!broker_)
            return;
        for (EnchantDict* dict : std::as_const(dicts_)) {
            if (dict)
                enchant_broker_free_dict(broker_, dict);
        }
        enchant_broker_free(broker_);
    }
    DictionarySet(const DictionarySet&) = delete;
    DictionarySet& operator=(const DictionarySet&) = delete;

    EnchantBroker* broker() const { return broker_; }

    // Loads the dictionary for `tag` on first use and keeps it.
    QStringList suggest(const QString& tag, const QString& word)
    {
        QStringList guesses;
        EnchantDict* dict = dictionary(tag);
        const QByteArray utf8 = word.toUtf8();
        // Enchant refuses (with a critical warning) text holding a NUL; no word does.
        if (!dict || utf8.isEmpty() || utf8.contains('\0'))
            return guesses;
        size_t count = 0;
        char** list = enchant_dict_suggest(dict, utf8.constData(), utf8.size(), &count);
        if (!list)
            return guesses;
        guesses.reserve(qsizetype(count));
        for (size_t i = 0; i < count; ++i)
            guesses << QString::fromUtf8(list[i]);
        enchant_dict_free_string_list(dict, list);
        return guesses;
    }

private:
    EnchantDict* dictionary(const QString& tag)
    {
        auto found = dicts_.constFind(tag);
        if (found != dicts_.constEnd())
            return *found;
        EnchantDict* dict = broker_ ? enchant_broker_request_dict(broker_, tag.toUtf8().constData()) : nullptr;
        dicts_.insert(tag, dict);
        return dict;
    }

    EnchantBroker* broker_;
    QHash<QString, EnchantDict*> dicts_;
};

class EnchantSpellChecker : public SpellChecker {
public:
    EnchantSpellChecker(std::unique_ptr<DictionarySet> dictionaries, DictionaryCatalog catalog)
        : dictionaries_(std::move(dictionaries))
        , catalog_(std::move(catalog))
        , language_(catalog_.startLanguage())
    {
    }

    QString language() const override { return language_; }

    bool setLanguage(const QString& code) override
    {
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
        return tag.isEmpty() ? QStringList() : dictionaries_->suggest(tag, word);
    }

private:
    // Every installed language, merged in the user's order of preference
    // without repeats. The languages are asked one after another, in the
    // dictionaries the single languages use: hunspell bounds a search by the
    // process's CPU time, so searches run at once cut each other short.
    QStringList multilingualGuesses(const QString& word)
    {
        QStringList merged;
        for (const QString& tag : catalog_.preferredTags()) {
            for (const QString& guess : dictionaries_->suggest(tag, word)) {
                if (!merged.contains(guess))
                    merged << guess;
            }
        }
        return merged;
    }

    std::unique_ptr<DictionarySet> dictionaries_;
    DictionaryCatalog catalog_;
    QString language_;
};

} // namespace

std::unique_ptr<SpellChecker> createEnchantSpellChecker()
{
    auto dictionaries = std::make_unique<DictionarySet>();
    if (!dictionaries->broker())
        return nullptr;
    QStringList tags;
    enchant_broker_list_dicts(
        dictionaries->broker(),
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<QStringList*>(data)->append(QString::fromUtf8(tag));
        },
        &tags);
    return std::make_unique<EnchantSpellChecker>(std::move(dictionaries),
                                                 DictionaryCatalog(tags, UserLanguages::fromEnvironment()));
}

} // namespace platform
