#pragma once

#include <QString>
#include <QStringList>

#include "UserLanguages.h"

namespace platform {

inline constexpr char kMultilingual[] = "Multilingual";

// The installed dictionaries, listed once, and how a language code maps to
// one of them. Enchant's own fallbacks differ between versions, so tags are
// resolved here.
class DictionaryCatalog {
public:
    DictionaryCatalog(const QStringList& installedTags, UserLanguages user);

    bool isEmpty() const { return tags_.isEmpty(); }

    // The installed tag that checks `code`. A regional code: the exact tag,
    // else its bare language. A bare code: the first installed variant that
    // the user's languages (LANGUAGE, then the locale) name for it, else the
    // exact tag, else the language's main variant (the region that repeats
    // the code: de_DE), else the first variant in sorted order. Empty when
    // none is installed.
    QString resolve(const QString& code) const;

    // The language part of the first of the user's languages (LANGUAGE, then
    // the locale: the list the menus follow) that has a dictionary, else
    // empty.
    QString startLanguage() const;

    // One tag per installed language, in the user's order of preference:
    // LANGUAGE, then the locale, then the rest in sorted order.
    QStringList preferredTags() const;

private:
    QStringList tags_; // normalized, sorted, without repeats
    UserLanguages user_;
};

} // namespace platform
