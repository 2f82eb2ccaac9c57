#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

struct str_enchant_broker;
struct str_enchant_dict;

namespace platform {

// One Enchant broker, the dictionaries it lists, and those it has opened,
// used on one thread only: Enchant is not safe across threads that share a
// broker, and hunspell sets up process-wide tables without a lock when it
// loads a dictionary.
class EnchantDictionarySet {
public:
    // aspell keeps a few kilobytes from every suggestion until its dictionary
    // is freed: such a dictionary is freed and opened afresh after this many,
    // which holds it near a megabyte and costs a few milliseconds each time.
    static constexpr int kSuggestionsBeforeReopen = 200;

    EnchantDictionarySet();
    ~EnchantDictionarySet();
    EnchantDictionarySet(const EnchantDictionarySet&) = delete;
    EnchantDictionarySet& operator=(const EnchantDictionarySet&) = delete;

    // False when Enchant could not be started.
    bool isValid() const { return broker_ != nullptr; }

    // Each installed tag, normalized, with the provider that lists it.
    const QMap<QString, QString>& installed() const { return installed_; }
    QStringList installedTags() const { return installed_.keys(); }

    // The dictionary for the installed `tag`, opened on first use and kept;
    // nullptr when it cannot be opened. suggest() may free one whose provider
    // grows and open it again, so a pointer from here holds until then.
    str_enchant_dict* dictionary(const QString& tag);

    // The guesses of `tag`'s dictionary for `word`; empty when there are none.
    QStringList suggest(const QString& tag, const QString& word);

    // The provider that answers for `tag`'s dictionary; empty when none does.
    QString providerOf(const QString& tag);

private:
    // Frees `tag`'s dictionary once its provider has held on to
    // kSuggestionsBeforeReopen suggestions, so that the next request opens it
    // afresh, in the same way as the first.
    void freeWhenGrown(const QString& tag);

    str_enchant_broker* broker_;
    QMap<QString, QString> installed_;
    QHash<QString, str_enchant_dict*> dicts_;
    // Suggestions since it was opened, for each open dictionary whose
    // provider grows with them.
    QHash<QString, int> growingSuggestions_;
};

} // namespace platform
