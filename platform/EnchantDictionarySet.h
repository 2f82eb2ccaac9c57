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
    // nullptr when it cannot be opened.
    str_enchant_dict* dictionary(const QString& tag);

    // The guesses of `tag`'s dictionary for `word`; empty when there are none.
    QStringList suggest(const QString& tag, const QString& word);

    // The provider that answers for `tag`'s dictionary; empty when none does.
    QString providerOf(const QString& tag);

private:
    str_enchant_broker* broker_;
    QMap<QString, QString> installed_;
    QHash<QString, str_enchant_dict*> dicts_;
};

} // namespace platform
