/*
 * Loads at most one program catalog and one Qt catalog, each kept in a function-local static so
 * that the next call can remove and free them before it loads anew. Preferred tags are tried in
 * order. A built-in English tag ends the search with no catalog, and a tag that fails the pattern
 * is skipped.
 */
#include "Translations.h"

#include "UserLanguages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

bool isBuiltInEnglish(const QString& tag)
{
    // Matches "en" and regional English such as "en_GB", but not "eng".
    return tag == QLatin1String("C") || tag == QLatin1String("POSIX") || tag == QLatin1String("en")
        || tag.startsWith(QLatin1String("en_"));
}

std::unique_ptr<QTranslator>& installedCatalog()
{
    static std::unique_ptr<QTranslator> catalog;
    return catalog;
}

// Qt's own texts (message box buttons, the text field's context menu) in the
// same language, where the system has them.
std::unique_ptr<QTranslator>& installedQtCatalog()
{
    static std::unique_ptr<QTranslator> catalog;
    return catalog;
}

void installQtCatalog(const QString& language)
{
    auto translator = std::make_unique<QTranslator>();
    // A missing Qt catalog is not an error: the program's own catalog stays installed and its
    // language is still returned.
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installedQtCatalog() = std::move(translator);
}

} // namespace

QStringList preferredLanguages()
{
    return UserLanguages::fromEnvironment().inOrder();
}

QString installTranslations(const QString& folder)
{
    // Both catalogs are removed first, so a call that ends in English leaves no translator from an
    // earlier call.
    for (auto* slot : {&installedCatalog(), &installedQtCatalog()}) {
        if (*slot) {
            QCoreApplication::removeTranslator(slot->get());
            slot->reset();
        }
    }
    auto& catalog = installedCatalog();

    // A language code, optionally with a region: nothing that could name
    // another file.
    static const QRegularExpression plainTag(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z0-9]{2,8})?$"));
    for (const QString& tag : preferredLanguages()) {
        if (isBuiltInEnglish(tag))
            return {};
        if (!plainTag.match(tag).hasMatch())
            continue;
        QStringList candidates{tag};
        // For "fr_CA" the candidates are "fr_CA", then "fr".
        if (const qsizetype region = tag.indexOf(QLatin1Char('_')); region > 0)
            candidates << tag.left(region);
        for (const QString& language : candidates) {
            // The tag passed the pattern, so it holds only letters, digits and one underscore, and
            // the name cannot leave `folder`.
            const QString file = QDir(folder).filePath(QStringLiteral("wordscout_%1.qm").arg(language));
            if (!QFileInfo(file).isFile())
                continue;
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(file))
                continue;
            QCoreApplication::installTranslator(translator.get());
            catalog = std::move(translator);
            // Qt's catalog uses the same candidate that matched, so "fr" is used for Qt when only
            // the program has "fr".
            installQtCatalog(language);
            return language;
        }
    }
    return {};
}

} // namespace platform
