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

    // The installed tag that checks `code`: the exact tag, else the bare
    // language of a regional code, else for a bare code its regional
    // variant of the user's locale or the first in sorted order. Empty when
    // none is installed.
    QString resolve(const QString& code) const;

    // The language part of the user's locale when a dictionary is installed
    // for it, else empty.
    QString startLanguage() const;

    // One tag per installed language, in the user's order of preference:
    // LANGUAGE, then the locale, then the rest in sorted order.
    QStringList preferredTags() const;

private:
    QStringList tags_; // normalized, sorted, without repeats
    UserLanguages user_;
};

} // namespace platform
