/*
 * Asks Enchant directly, through its own dictionary set, in the same dictionary the program's
 * checker picks for a code. This gives reference timings and suggestion lists to compare the
 * program's lookup against. A static method times starting a fresh broker and listing its
 * dictionaries.
 */
#include "EnchantReference.h"

#include "Stopwatch.h"

#include "platform/EnchantDictionaries.h"

#include <enchant.h>

namespace {

// Broker listing callback: `data` is the QStringList passed to enchant_broker_list_dicts, and each
// dictionary's tag is appended to it.
void appendTag(const char* tag, const char*, const char*, const char*, void* data)
{
    static_cast<QStringList*>(data)->append(QString::fromUtf8(tag));
}

} // namespace

EnchantReference::EnchantReference(const QString& code)
{
    // The same choice of dictionary that the program's checker makes.
    tag_ = platform::DictionaryCatalog(dictionaries_.installedTags(), platform::UserLanguages::fromEnvironment())
               .resolve(code);
    // An empty tag means no dictionary is chosen; dict_ stays null and isOpen() is false, so
    // callers must check isOpen() before suggesting.
    if (!tag_.isEmpty())
        dict_ = dictionaries_.dictionary(tag_);
}

double EnchantReference::timeSuggest(const QByteArray& utf8)
{
    Stopwatch clock;
    size_t count = 0;
    // The free of the returned list falls inside the timed span.
    char** list = enchant_dict_suggest(dict_, utf8.constData(), utf8.size(), &count);
    if (list)
        enchant_dict_free_string_list(dict_, list);
    return clock.elapsedMs();
}

QStringList EnchantReference::suggest(const QByteArray& utf8)
{
    QStringList guesses;
    size_t count = 0;
    char** list = enchant_dict_suggest(dict_, utf8.constData(), utf8.size(), &count);
    if (!list)
        return guesses;
    for (size_t i = 0; i < count; ++i) {
        // Empty entries are dropped, so the result matches a list that shows no blank rows.
        if (list[i][0] != '\0')
            guesses << QString::fromUtf8(list[i]);
    }
    enchant_dict_free_string_list(dict_, list);
    return guesses;
}

double EnchantReference::timeListing()
{
    Stopwatch clock;
    EnchantBroker* broker = enchant_broker_init();
    // If the broker cannot start, the time spent so far is still returned.
    if (!broker)
        return clock.elapsedMs();
    QStringList installed;
    enchant_broker_list_dicts(broker, appendTag, &installed);
    enchant_broker_free(broker);
    return clock.elapsedMs();
}
