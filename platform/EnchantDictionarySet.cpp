#include "EnchantDictionarySet.h"

#include "UserLanguages.h"

#include <enchant.h>

namespace platform {

namespace {

// The name of the provider that answers for `dict`.
QString providerName(EnchantDict* dict)
{
    QString provider;
    enchant_dict_describe(
        dict,
        [](const char*, const char* name, const char*, const char*, void* data) {
            *static_cast<QString*>(data) = QString::fromUtf8(name);
        },
        &provider);
    return provider;
}

// aspell holds a few kilobytes from every suggestion until its dictionary is
// freed; hunspell stays flat, and its large dictionaries are slow to load.
bool growsWithSuggestions(const QString& provider)
{
    return provider == QLatin1String("aspell");
}

} // namespace

EnchantDictionarySet::EnchantDictionarySet()
    : broker_(enchant_broker_init())
{
    if (!broker_)
        return;
    enchant_broker_list_dicts(
        broker_,
        [](const char* tag, const char* provider, const char*, const char*, void* data) {
            auto* installed = static_cast<QMap<QString, QString>*>(data);
            const QString normal = normalizedTag(QString::fromUtf8(tag));
            if (!normal.isEmpty() && !installed->contains(normal))
                installed->insert(normal, QString::fromUtf8(provider));
        },
        &installed_);
}

EnchantDictionarySet::~EnchantDictionarySet()
{
    if (!broker_)
        return;
    freeAll(broker_, dicts_);
    if (keeper_)
        freeAll(keeper_, kept_);
}

void EnchantDictionarySet::freeAll(EnchantBroker* broker, const QHash<QString, EnchantDict*>& dicts)
{
    for (EnchantDict* dict : dicts) {
        if (dict)
            enchant_broker_free_dict(broker, dict);
    }
    enchant_broker_free(broker);
}

EnchantDict* EnchantDictionarySet::request(EnchantBroker* broker, const QString& tag) const
{
    const QByteArray utf8 = tag.toUtf8();
    // A request follows enchant.ordering, where a provider that never
    // listed the tag may come first and answer it with a poorer fallback
    // (hunspell answers "en", listed by aspell alone, from en_US): the
    // provider that listed the tag is put first for it.
    if (const QString provider = installed_.value(tag); !provider.isEmpty())
        enchant_broker_set_ordering(broker, utf8.constData(), provider.toUtf8().constData());
    return enchant_broker_request_dict(broker, utf8.constData());
}

EnchantDict* EnchantDictionarySet::dictionary(const QString& tag)
{
    auto found = dicts_.constFind(tag);
    if (found != dicts_.constEnd())
        return *found;
    EnchantDict* dict = broker_ ? request(broker_, tag) : nullptr;
    dicts_.insert(tag, dict);
    if (dict && growsWithSuggestions(providerName(dict))) {
        growingSuggestions_.insert(tag, 0);
        keepLoaded(tag);
    }
    return dict;
}

void EnchantDictionarySet::keepLoaded(const QString& tag)
{
    if (kept_.contains(tag))
        return;
    if (!keeper_)
        keeper_ = enchant_broker_init();
    kept_.insert(tag, keeper_ ? request(keeper_, tag) : nullptr);
}

void EnchantDictionarySet::freeWhenGrown(const QString& tag)
{
    const auto suggestions = growingSuggestions_.constFind(tag);
    if (suggestions == growingSuggestions_.constEnd() || *suggestions < kSuggestionsBeforeReopen)
        return;
    growingSuggestions_.erase(suggestions);
    enchant_broker_free_dict(broker_, dicts_.take(tag));
}

QStringList EnchantDictionarySet::suggest(const QString& tag, const QString& word)
{
    QStringList guesses;
    // Between lookups, never in the middle of one.
    freeWhenGrown(tag);
    EnchantDict* dict = dictionary(tag);
    const QByteArray utf8 = word.toUtf8();
    // Enchant refuses (with a critical warning) text holding a NUL; no word does.
    if (!dict || utf8.isEmpty() || utf8.contains('\0'))
        return guesses;
    size_t count = 0;
    char** list = enchant_dict_suggest(dict, utf8.constData(), utf8.size(), &count);
    if (const auto suggestions = growingSuggestions_.find(tag); suggestions != growingSuggestions_.end())
        ++*suggestions;
    if (!list)
        return guesses;
    guesses.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        guesses << QString::fromUtf8(list[i]);
    enchant_dict_free_string_list(dict, list);
    return guesses;
}

QString EnchantDictionarySet::providerOf(const QString& tag)
{
    EnchantDict* dict = dictionary(tag);
    return dict ? providerName(dict) : QString();
}

} // namespace platform
