#include "EnchantDictionaries.h"

namespace platform {

namespace {

QString languagePart(const QString& tag)
{
    return tag.section(QLatin1Char('_'), 0, 0);
}

} // namespace

DictionaryCatalog::DictionaryCatalog(const QStringList& installedTags, UserLanguages user)
    : user_(std::move(user))
{
    for (const QString& tag : installedTags) {
        const QString normal = normalizedTag(tag);
        if (!normal.isEmpty())
            tags_ << normal;
    }
    tags_.sort();
    tags_.removeDuplicates();
}

QString DictionaryCatalog::resolve(const QString& code) const
{
    const QString tag = normalizedTag(code);
    if (tag.isEmpty())
        return {};
    const QString language = languagePart(tag);
    if (language != tag) // a regional code: its own dictionary, else the generic one
        return tags_.contains(tag) ? tag : tags_.contains(language) ? language : QString();

    // A bare code: the variant the user's languages name first, then the
    // generic dictionary, then the language's main variant (de_DE, fr_FR),
    // then any variant.
    for (const QString& named : user_.inOrder()) {
        if (named != language && languagePart(named) == language && tags_.contains(named))
            return named;
    }
    if (tags_.contains(tag))
        return tag;
    if (const QString main = language + QLatin1Char('_') + language.toUpper(); tags_.contains(main))
        return main;
    const QString prefix = language + QLatin1Char('_');
    for (const QString& installed : tags_) {
        if (installed.startsWith(prefix))
            return installed;
    }
    return {};
}

QString DictionaryCatalog::startLanguage() const
{
    // "C" and "POSIX" name no dictionary, so they are passed over like any
    // language without one.
    for (const QString& named : user_.inOrder()) {
        const QString language = languagePart(named);
        if (!resolve(language).isEmpty())
            return language;
    }
    return {};
}

QStringList DictionaryCatalog::preferredTags() const
{
    QStringList order;
    for (const QString& language : user_.inOrder())
        order << languagePart(language);
    for (const QString& tag : tags_)
        order << languagePart(tag);

    QStringList languages;
    QStringList result;
    for (const QString& language : std::as_const(order)) {
        if (language.isEmpty() || languages.contains(language))
            continue;
        const QString tag = resolve(language);
        if (tag.isEmpty())
            continue;
        languages << language;
        result << tag;
    }
    return result;
}

} // namespace platform
