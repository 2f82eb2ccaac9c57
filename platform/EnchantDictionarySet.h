#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

struct str_enchant_broker;
struct str_enchant_dict;

namespace platform {

// One Enchant broker, the dictionaries it lists, and those it has opened
// (with a second broker that keeps growing ones loaded, see below), used on
// one thread only: Enchant is not safe across threads that share a broker,
// and hunspell sets up process-wide tables without a lock when it loads a
// dictionary.
class EnchantDictionarySet {
public:
    // aspell keeps a few kilobytes from every suggestion until its dictionary
    // is freed: such a dictionary is freed and opened afresh after this many,
    // which holds it under a megabyte, at a millisecond or two each time.
    static constexpr int kSuggestionsBeforeReopen = 100;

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
    // `broker`'s dictionary for `tag`, from the provider that lists it.
    str_enchant_dict* request(str_enchant_broker* broker, const QString& tag) const;
    // Frees `tag`'s dictionary once its provider has held on to
    // kSuggestionsBeforeReopen suggestions, so that the next request opens it
    // afresh, in the same way as the first.
    void freeWhenGrown(const QString& tag);
    // Holds one more copy of `tag`'s dictionary open on keeper_, never asked
    // anything: aspell shares a loaded dictionary between its copies, so a
    // reopen and the suggestion after it take about a millisecond instead of
    // loading the dictionary anew, several times that.
    void keepLoaded(const QString& tag);
    static void freeAll(str_enchant_broker* broker, const QHash<QString, str_enchant_dict*>& dicts);

    str_enchant_broker* broker_;
    QMap<QString, QString> installed_;
    QHash<QString, str_enchant_dict*> dicts_;
    // Suggestions since it was opened, for each open dictionary whose
    // provider grows with them.
    QHash<QString, int> growingSuggestions_;
    str_enchant_broker* keeper_ = nullptr;
    QHash<QString, str_enchant_dict*> kept_;
};

} // namespace platform
