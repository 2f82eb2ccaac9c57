// The Enchant spell checker: how language codes find installed dictionaries,
// the start language from the desktop's language list, the multilingual merge,
// and the lookup window on real dictionaries (hunspell de, es, fr; aspell en)
// and on scripted ones.
#include "doubles/Environment.h"
#include "doubles/LookupFixture.h"
#include "doubles/ScriptedSpellChecker.h"

#include "platform/EnchantDictionaries.h"
#include "platform/EnchantDictionarySet.h"
#include "platform/EnchantSpellChecker.h"
#include "platform/ListBox.h"
#include "platform/MultilingualMerge.h"
#include "platform/PopupMenu.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <dlfcn.h>

namespace {

// Sets the locale variables for one test (a null value unsets one) and puts
// back what was there.
class LocaleEnvironment : public ScopedEnvironment {
public:
    LocaleEnvironment(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang,
                      const QByteArray& language = QByteArray())
    {
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
        set("LANGUAGE", language);
    }
};

const QByteArray unset;

// A private Enchant configuration folder for one test (ENCHANT_CONFIG_DIR):
// hunspell looks there for dictionaries before the system's folders, and its
// provider order is read after the system's.
class ScriptedEnchantConfig {
public:
    ScriptedEnchantConfig()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("hunspell"));
        env_.set("ENCHANT_CONFIG_DIR", QFile::encodeName(dir_.path()));
    }

    // A hunspell dictionary `name` that knows one word, `word`.
    bool addHunspellDictionary(const QString& name, const QString& word) const
    {
        return write(QStringLiteral("hunspell/%1.aff").arg(name), "SET UTF-8\nTRY " + word.toUtf8() + '\n')
            && write(QStringLiteral("hunspell/%1.dic").arg(name), "1\n" + word.toUtf8() + '\n');
    }
    // The lines of enchant.ordering, each "tag:provider,provider".
    bool setOrdering(const QStringList& lines) const
    {
        return write(QStringLiteral("enchant.ordering"), lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

private:
    bool write(const QString& name, const QByteArray& content) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    QTemporaryDir dir_;
    ScopedEnvironment env_;
};

// Why a row cannot hold on this machine: a dictionary in `needed` (a tag, or
// a bare code for any of its variants) is not installed, or a language in
// `absent`, which the row takes to have none, has one. Empty when it can.
QString unmetNeeds(const QStringList& needed, const QStringList& absent = {})
{
    const QStringList installed = platform::EnchantDictionarySet().installedTags();
    const auto has = [&](const QString& tag) {
        return std::any_of(installed.cbegin(), installed.cend(), [&](const QString& listed) {
            return listed == tag || (!tag.contains(QLatin1Char('_')) && listed.startsWith(tag + QLatin1Char('_')));
        });
    };
    for (const QString& tag : needed) {
        if (!tag.isEmpty() && !has(tag))
            return QStringLiteral("no dictionary for %1 here").arg(tag);
    }
    for (const QString& tag : absent) {
        if (!tag.isEmpty() && has(tag))
            return QStringLiteral("%1 has a dictionary here").arg(tag);
    }
    return {};
}

QStringList guessesIn(platform::SpellChecker& checker, const QString& code, const QString& word)
{
    if (!checker.setLanguage(code))
        return {QStringLiteral("<%1 not taken>").arg(code)};
    return checker.guessesForWord(word);
}

// Counts the critical warnings GLib logs, which is how Enchant reports a
// call it refuses. GLib is reached at run time: it comes with Enchant.
class GLibCriticals {
public:
    GLibCriticals()
    {
        using SetHandler = Handler (*)(Handler, void*);
        setHandler_ = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "g_log_set_default_handler"));
        if (setHandler_)
            previous_ = setHandler_(&GLibCriticals::log, &count_);
    }
    ~GLibCriticals()
    {
        if (setHandler_)
            setHandler_(previous_, nullptr);
    }
    GLibCriticals(const GLibCriticals&) = delete;
    GLibCriticals& operator=(const GLibCriticals&) = delete;

    bool available() const { return setHandler_ != nullptr; }
    int count() const { return count_; }

private:
    using Handler = void (*)(const char*, int, const char*, void*);
    static void log(const char* domain, int level, const char* message, void* count)
    {
        constexpr int kCritical = 1 << 3; // G_LOG_LEVEL_CRITICAL
        if (level & kCritical) {
            ++*static_cast<int*>(count);
            qWarning("%s: %s", domain ? domain : "", message);
        }
    }

    Handler (*setHandler_)(Handler, void*) = nullptr;
    Handler previous_ = nullptr;
    int count_ = 0;
};

} // namespace

class TestEnchant : public QObject {
    Q_OBJECT

private slots:
    void resolvesCodesToInstalledTags_data();
    void resolvesCodesToInstalledTags();
    void ordersLanguagesAsTheUserPrefers_data();
    void ordersLanguagesAsTheUserPrefers();
    void startLanguageIsTheFirstOfTheDesktopsListWithADictionary_data();
    void startLanguageIsTheFirstOfTheDesktopsListWithADictionary();
    void startLanguageFollowsTheEnvironment_data();
    void startLanguageFollowsTheEnvironment();
    void takesOnlyCodesWithADictionary_data();
    void takesOnlyCodesWithADictionary();
    void multilingualMergesInOrderWithoutRepeats();
    void multilingualIsTheMergeOfEachLanguagesOwnList_data();
    void multilingualIsTheMergeOfEachLanguagesOwnList();
    void opensEachTagFromTheProviderThatListsIt_data();
    void opensEachTagFromTheProviderThatListsIt();
    void englishAnswersFromItsListedDictionaryOnEveryDesktop_data();
    void englishAnswersFromItsListedDictionaryOnEveryDesktop();
    void desktopOpensOnItsFirstLanguageAndItsOwnDictionary_data();
    void desktopOpensOnItsFirstLanguageAndItsOwnDictionary();
    void aRegionTheDesktopNamesChoosesTheVariant_data();
    void aRegionTheDesktopNamesChoosesTheVariant();
    void opensARegionalTagFromItsProviderWhateverOrderIsConfigured();
    void badWordsDoNotHurtTheChecker_data();
    void badWordsDoNotHurtTheChecker();

private:
    // One checker for the whole table, as a window keeps one.
    std::unique_ptr<platform::SpellChecker> multilingual_;
};

void TestEnchant::resolvesCodesToInstalledTags_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("preferences"); // LANGUAGE
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tag");
    const QStringList some{"de_AT", "de_DE", "de_LU", "en", "en_GB", "en_US", "es_AR", "es_MX", "fr", "fr_FR", "pt_BR"};
    const auto row = [&](const char* name, const QString& preferences, const QString& locale, const QString& code,
                         const QString& tag) { QTest::newRow(name) << some << preferences << locale << code << tag; };
    row("exact regional", "", "", "en_GB", "en_GB");
    row("exact bare", "", "", "en", "en");
    row("hyphen", "", "", "en-US", "en_US");
    row("encoding dropped", "", "", "de_DE.UTF-8", "de_DE");
    row("modifier dropped", "", "", "de_DE@euro", "de_DE");
    row("all at once", "", "", "de-DE.UTF-8@euro", "de_DE");
    row("bare code, the locale's variant", "", "de_AT.UTF-8", "de", "de_AT");
    row("bare code, the locale's variant over the exact", "", "en_GB.UTF-8", "en", "en_GB");
    row("bare code, the locale's variant over the main one", "", "fr_FR.UTF-8", "fr", "fr_FR");
    row("bare code, LANGUAGE's variant", "ja:en_GB", "C.UTF-8", "en", "en_GB");
    row("bare code, LANGUAGE's variant over the locale's", "ja:en_GB", "en_US.UTF-8", "en", "en_GB");
    row("bare code, a region given only in LANGUAGE", "es_MX", "", "es", "es_MX");
    row("bare code, the first named variant installed", "de_CH:de_LU", "de_AT.UTF-8", "de", "de_LU");
    row("bare code, the locale's variant after LANGUAGE's missing one", "en_NZ", "en_GB.UTF-8", "en", "en_GB");
    row("bare code, exact when the list has no variant", "fr:de_AT", "C.UTF-8", "en", "en");
    row("bare code, exact when the locale is another language", "", "de_DE.UTF-8", "en", "en");
    row("bare code, exact when the locale's variant is missing", "", "en_NZ.UTF-8", "en", "en");
    row("bare code, exact over the main variant", "", "", "fr", "fr");
    row("bare code, main variant", "", "en_US.UTF-8", "de", "de_DE");
    row("bare code, main variant when the locale's is missing", "", "de_CH.UTF-8", "de", "de_DE");
    row("bare code, first variant without a main one", "", "", "es", "es_AR");
    row("bare code, one variant", "", "", "pt", "pt_BR");
    row("regional code to bare", "", "", "en_ZA", "en");
    row("regional code, no bare dictionary", "", "", "pt_PT", "");
    row("regional code, not the variant LANGUAGE names", "en_GB", "", "en_US", "en_US");
    row("not installed", "", "", "it", "");
    row("empty code", "", "", "", "");
    QTest::newRow("prefix of another code") << QStringList{"ful_NG"} << "" << "" << "fu" << "";
    QTest::newRow("nothing installed") << QStringList() << "de_DE" << "de_DE.UTF-8" << "de" << "";
}

void TestEnchant::resolvesCodesToInstalledTags()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, preferences);
    QFETCH(QString, locale);
    QFETCH(QString, code);
    const platform::DictionaryCatalog catalog(installed, {locale, preferences.split(':', Qt::SkipEmptyParts)});
    QTEST(catalog.resolve(code), "tag");
}

void TestEnchant::ordersLanguagesAsTheUserPrefers_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("preferences");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("tags");
    const QStringList four{"de_DE", "en_US", "es_ES", "fr_FR"};
    QTest::newRow("LANGUAGE, locale, rest") << four << "fr:de" << "en_US.UTF-8"
                                            << QStringList{"fr_FR", "de_DE", "en_US", "es_ES"};
    QTest::newRow("locale, rest") << four << "" << "es_ES.UTF-8" << QStringList{"es_ES", "de_DE", "en_US", "fr_FR"};
    QTest::newRow("missing and repeated preferences") << four << "it:fr_CA:fr:de_AT" << "C"
                                                      << QStringList{"fr_FR", "de_DE", "en_US", "es_ES"};
    QTest::newRow("one tag per language") << QStringList{"en", "en_GB", "en_US", "fr", "fr_FR"} << "" << "en_GB.UTF-8"
                                          << QStringList{"en_GB", "fr"};
}

void TestEnchant::ordersLanguagesAsTheUserPrefers()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, preferences);
    QFETCH(QString, locale);
    const platform::DictionaryCatalog catalog(installed, {locale, preferences.split(':', Qt::SkipEmptyParts)});
    QTEST(catalog.preferredTags(), "tags");
}

void TestEnchant::startLanguageIsTheFirstOfTheDesktopsListWithADictionary_data()
{
    QTest::addColumn<QString>("preferences"); // LANGUAGE
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("start");
    QTest::newRow("LANGUAGE over the locale") << "fr" << "en_US.UTF-8" << "fr";
    QTest::newRow("a regional LANGUAGE") << "en_GB" << "de_DE.UTF-8" << "en";
    QTest::newRow("the first with a dictionary") << "ja:en_GB" << "fr_FR.UTF-8" << "en";
    QTest::newRow("a region without a dictionary of its own") << "de_CH" << "fr_FR.UTF-8" << "de";
    QTest::newRow("LANGUAGE without dictionaries, then the locale") << "ja:it" << "fr_FR.UTF-8" << "fr";
    // The menus read LANGUAGE on a C locale too.
    QTest::newRow("LANGUAGE on a C locale") << "fr" << "C.UTF-8" << "fr";
    QTest::newRow("the locale alone") << "" << "es_MX.UTF-8" << "es";
    QTest::newRow("C") << "" << "C.UTF-8" << "";
    QTest::newRow("POSIX") << "" << "POSIX" << "";
    QTest::newRow("nothing with a dictionary") << "it" << "ja_JP.UTF-8" << "";
    QTest::newRow("nothing set") << "" << "" << "";
}

void TestEnchant::startLanguageIsTheFirstOfTheDesktopsListWithADictionary()
{
    QFETCH(QString, preferences);
    QFETCH(QString, locale);
    const QStringList installed{"de_DE", "en", "en_GB", "en_US", "es_MX", "fr"};
    const platform::DictionaryCatalog catalog(installed, {locale, preferences.split(':', Qt::SkipEmptyParts)});
    QTEST(catalog.startLanguage(), "start");
}

void TestEnchant::startLanguageFollowsTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("absent"); // a language the row takes to have no dictionary
    const QByteArray fr("fr_FR.UTF-8");
    QTest::newRow("LANG") << unset << unset << fr << unset << "fr" << "";
    QTest::newRow("LC_MESSAGES over LANG") << unset << QByteArray("de_DE.UTF-8") << fr << unset << "de" << "";
    QTest::newRow("LC_ALL over both") << QByteArray("es_ES.UTF-8") << QByteArray("de_DE.UTF-8") << fr << unset << "es" << "";
    QTest::newRow("empty LC_ALL counts as unset") << QByteArray("") << unset << fr << unset << "fr" << "";
    QTest::newRow("without region") << unset << unset << QByteArray("en_US") << unset << "en" << "";
    QTest::newRow("LANGUAGE over the locale") << unset << unset << QByteArray("en_US.UTF-8") << QByteArray("fr") << "fr" << "";
    QTest::newRow("a regional LANGUAGE") << unset << unset << QByteArray("de_DE.UTF-8") << QByteArray("en_GB") << "en" << "";
    QTest::newRow("LANGUAGE over LC_ALL") << QByteArray("es_ES.UTF-8") << unset << fr << QByteArray("ja:de") << "de" << "ja";
    QTest::newRow("no dictionary for it") << unset << unset << QByteArray("it_IT.UTF-8") << unset << "" << "it";
    QTest::newRow("C") << unset << unset << QByteArray("C.UTF-8") << unset << "" << "";
    QTest::newRow("POSIX") << unset << unset << QByteArray("POSIX") << unset << "" << "";
    QTest::newRow("nothing set") << unset << unset << unset << unset << "" << "";
}

void TestEnchant::startLanguageFollowsTheEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, language);
    QFETCH(QString, start);
    QFETCH(QString, absent);
    if (const QString unmet = unmetNeeds({start}, {absent}); !unmet.isEmpty())
        QSKIP(qPrintable(unmet));
    const LocaleEnvironment env(lcAll, lcMessages, lang, language);
    const auto checker = platform::createEnchantSpellChecker();
    QVERIFY(checker);
    QCOMPARE(checker->language(), start);
}

void TestEnchant::takesOnlyCodesWithADictionary_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("misspelt"); // in the language in force afterwards
    // One that hunspell's first, fastest steps find (a swapped, missing or
    // extra letter), so that a slow engine finds it before its time runs out.
    QTest::addColumn<QString>("guess");
    QTest::newRow("de") << "de" << true << "Hauss" << "Haus";
    QTest::newRow("en") << "en" << true << "helo" << "hello";
    QTest::newRow("es") << "es" << true << "hloa" << "hola";
    QTest::newRow("regional") << "en_GB" << true << "colur" << "colour";
    QTest::newRow("hyphen") << "de-DE" << true << "Hauss" << "Haus";
    QTest::newRow("Multilingual") << "Multilingual" << true << "hloa" << "hola";
    QTest::newRow("no dictionary") << "it" << false << "bonjoru" << "bonjour";
    QTest::newRow("empty") << "" << false << "bonjoru" << "bonjour";
    QTest::newRow("unknown region") << "xx_YY" << false << "bonjoru" << "bonjour";
    QTest::newRow("path") << "../../en" << false << "bonjoru" << "bonjour";
}

void TestEnchant::takesOnlyCodesWithADictionary()
{
    QFETCH(QString, code);
    QFETCH(bool, taken);
    QFETCH(QString, misspelt);
    QFETCH(QString, guess);
    const LocaleEnvironment env(unset, unset, QByteArray("C.UTF-8"));
    const auto checker = platform::createEnchantSpellChecker();
    QVERIFY(checker);
    QVERIFY(checker->setLanguage(QStringLiteral("fr")));
    QCOMPARE(checker->setLanguage(code), taken);
    // Taken: reported back exactly as given; not taken: the language stays.
    QCOMPARE(checker->language(), taken ? code : QStringLiteral("fr"));
    const QStringList guesses = checker->guessesForWord(misspelt);
    QVERIFY2(guesses.contains(guess), qPrintable(guesses.join(',')));
}

// Each language is asked once, in the order given, and a guess that an
// earlier language gave, or the same language gave before, is not repeated.
void TestEnchant::multilingualMergesInOrderWithoutRepeats()
{
    SpellScript script;
    script.takeEveryCode = true;
    script.guesses = {{"fr:ta", {"ta", "tu", "ta", "t\u00e9"}},
                      {"de:ta", {"da", "ta", "Ta"}},
                      {"es:ta", {}},
                      {"en:ta", {"tea", "da", "Ta", "to"}}};
    ScriptedSpellChecker checker(&script);
    const QStringList merged = platform::mergeGuesses({"fr", "de", "es", "en"}, [&](const QString& language) {
        checker.setLanguage(language);
        return checker.guessesForWord(QStringLiteral("ta"));
    });
    QCOMPARE(merged, (QStringList{"ta", "tu", QStringLiteral(u"t\u00e9"), "da", "Ta", "tea", "to"}));
    QCOMPARE(script.guessCalls, (QStringList{"fr:ta", "de:ta", "es:ta", "en:ta"}));
    QCOMPARE(platform::mergeGuesses({}, [](const QString&) { return QStringList{"x"}; }), QStringList());
}

void TestEnchant::multilingualIsTheMergeOfEachLanguagesOwnList_data()
{
    QTest::addColumn<QString>("word");
    // Words so short that every language answers in a few milliseconds, well
    // inside hunspell's CPU-time limits, so a slow engine gives the same
    // lists; several languages share guesses for them.
    for (const char* word : {"ta", "un"})
        QTest::newRow(word) << QString::fromUtf8(word);
}

// Each language's own row asked in turn, then "Multilingual": the same
// guesses, merged in the user's order (LANGUAGE, then the locale, then every
// other language Enchant lists, in sorted order) without repeats, and no
// threads left behind.
void TestEnchant::multilingualIsTheMergeOfEachLanguagesOwnList()
{
    QFETCH(QString, word);
    if (!multilingual_) {
        const LocaleEnvironment env(unset, unset, QByteArray("en_US.UTF-8"), QByteArray("fr:de"));
        multilingual_ = platform::createEnchantSpellChecker();
        QVERIFY(multilingual_);
    }
    QStringList listed;
    for (const QString& tag : platform::EnchantDictionarySet().installedTags())
        listed << tag.section(QLatin1Char('_'), 0, 0);
    listed.sort();
    listed.removeDuplicates();
    QStringList languages;
    for (const QString& preferred : {QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("en")}) {
        if (listed.removeAll(preferred) > 0)
            languages << preferred;
    }
    languages << listed;
    QVERIFY2(languages.size() >= 2, qPrintable(languages.join(',')));

    platform::SpellChecker& checker = *multilingual_;
    QStringList expected;
    for (const QString& language : std::as_const(languages)) {
        for (const QString& guess : guessesIn(checker, language, word)) {
            if (!expected.contains(guess))
                expected << guess;
        }
    }
    QVERIFY(!expected.isEmpty());

    const int threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    QVERIFY(checker.setLanguage(QStringLiteral("Multilingual")));
    QCOMPARE(checker.guessesForWord(word), expected);
    QCOMPARE(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), threads);
}

void TestEnchant::opensEachTagFromTheProviderThatListsIt_data()
{
    QTest::addColumn<QByteArray>("lang");
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "fr_CA.UTF-8", "es_MX.UTF-8"})
        QTest::newRow(lang) << QByteArray(lang);
}

// A request follows Enchant's provider order, in which a provider that never
// listed a tag may answer it with a poorer fallback (hunspell answers "en",
// which only aspell lists, from en_US). Every tag that a desktop's languages
// resolve to comes from the provider that listed it.
void TestEnchant::opensEachTagFromTheProviderThatListsIt()
{
    QFETCH(QByteArray, lang);
    const LocaleEnvironment env(unset, unset, lang);
    platform::EnchantDictionarySet dictionaries;
    QVERIFY(dictionaries.isValid());
    const platform::DictionaryCatalog catalog(dictionaries.installedTags(), platform::UserLanguages::fromEnvironment());
    const QStringList tags = catalog.preferredTags();
    QVERIFY(!tags.isEmpty());
    for (const QString& tag : tags) {
        const QString listed = dictionaries.installed().value(tag);
        QVERIFY2(!listed.isEmpty(), qPrintable(tag));
        QVERIFY2(dictionaries.providerOf(tag) == listed,
                 qPrintable(QStringLiteral("%1 opened from %2, listed by %3").arg(tag, dictionaries.providerOf(tag), listed)));
    }
}

void TestEnchant::englishAnswersFromItsListedDictionaryOnEveryDesktop_data()
{
    QTest::addColumn<QByteArray>("lang");
    // Desktops whose locale is no installed English variant.
    for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8", "en_IE.UTF-8"})
        QTest::newRow(lang) << QByteArray(lang);
}

// The English row, and English inside "Multilingual", answer from the
// English dictionary itself, not from a fallback with a handful of guesses.
void TestEnchant::englishAnswersFromItsListedDictionaryOnEveryDesktop()
{
    QFETCH(QByteArray, lang);
    const LocaleEnvironment env(unset, unset, lang);
    LookupFixture f;
    platform::services().createSpellChecker = [] { return platform::createEnchantSpellChecker(); };
    PreferencesModule::loadPreferences(); // no file
    MainWindow* w = f.open();
    platform::PopupMenu* popup = w->LanguagePopupMenu();
    const auto choose = [&](const QString& name) {
        const int row = popup->findText(name);
        QVERIFY2(row >= 0, qPrintable(name));
        popup->setListIndex(row);
    };

    w->MainTextField()->setText(QStringLiteral("colourr"));
    choose(QStringLiteral("English"));
    const QStringList english = rowsOf(w->SuggestionsListBox());
    QVERIFY2(english.value(0) == QLatin1String("colour"), qPrintable(english.join(',')));
    QVERIFY2(english.contains(QLatin1String("colours")), qPrintable(english.join(',')));
    choose(QStringLiteral("Multilingual"));
    const QStringList all = rowsOf(w->SuggestionsListBox());
    QVERIFY2(all.contains(QLatin1String("colour")) && all.contains(QLatin1String("colours")), qPrintable(all.join(',')));
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.services.desktop.messages.isEmpty());
}

void TestEnchant::desktopOpensOnItsFirstLanguageAndItsOwnDictionary_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("language"); // LANGUAGE
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("dictionary"); // the one that must answer
    QTest::addColumn<QStringList>("words"); // "misspelling=first guess"
    const QStringList french{"bonjoru=bonjour", QStringLiteral(u"ecole=école")};
    // The generic "en" would answer "behavior" and "cornflour".
    const QStringList british{"behavour=behaviour", "colourr=colour"};
    QTest::newRow("French") << QByteArray("fr_FR.UTF-8") << unset << "French" << "fr" << "fr" << french;
    QTest::newRow("British") << QByteArray("en_GB.UTF-8") << unset << "English" << "en" << "en_GB" << british;
    QTest::newRow("American") << QByteArray("en_US.UTF-8") << unset << "English" << "en" << "en_US"
                              << QStringList{"colourr=color"};
    // A French desktop that keeps US formats.
    QTest::newRow("French list, US locale") << QByteArray("en_US.UTF-8") << QByteArray("fr") << "French" << "fr" << "fr"
                                            << french;
    QTest::newRow("British list, German locale") << QByteArray("de_DE.UTF-8") << QByteArray("en_GB") << "English" << "en"
                                                 << "en_GB" << british;
    // "ja" has no dictionary; the region comes from LANGUAGE alone.
    QTest::newRow("British after a language without one")
        << QByteArray("en_US.UTF-8") << QByteArray("ja:en_GB") << "English" << "en" << "en_GB" << british;
}

void TestEnchant::desktopOpensOnItsFirstLanguageAndItsOwnDictionary()
{
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, language);
    QFETCH(QString, dictionary);
    QFETCH(QStringList, words);
    if (const QString unmet = unmetNeeds({dictionary}, {"ja"}); !unmet.isEmpty())
        QSKIP(qPrintable(unmet));
    const LocaleEnvironment env(unset, unset, lang, language);
    LookupFixture f;
    platform::services().createSpellChecker = [] { return platform::createEnchantSpellChecker(); };
    PreferencesModule::loadPreferences(); // no file
    QCOMPARE(PreferencesModule::languagePopupMenuIndex_, -1);
    MainWindow* w = f.open();
    platform::PopupMenu* popup = w->LanguagePopupMenu();

    QTEST(popup->currentText(), "row");
    QTEST(popup->rowTag(popup->listIndex()), "code");
    QCOMPARE(PreferencesModule::languagePopupMenuIndex_, popup->listIndex());
    // The installed languages are listed in table order, "Multilingual" last.
    QStringList listed;
    for (int r = 0; r < popup->listCount(); ++r)
        listed << popup->itemText(r);
    QStringList installed{"Castilian", "English", "French", "German", "Spanish", "Multilingual"};
    QStringList inOrder = listed;
    inOrder.removeIf([&](const QString& name) { return !installed.contains(name); });
    QCOMPARE(inOrder, installed);
    QCOMPARE(listed.last(), QStringLiteral("Multilingual"));

    // The row's language comes first in the desktop's list, so "Multilingual"
    // answers with the same dictionary's guesses first.
    for (const QString& rowName : {popup->currentText(), QStringLiteral("Multilingual")}) {
        popup->setListIndex(popup->findText(rowName));
        for (const QString& pair : words) {
            w->MainTextField()->setText(pair.section('=', 0, 0));
            const QStringList rows = rowsOf(w->SuggestionsListBox());
            QVERIFY2(rows.value(0) == pair.section('=', 1),
                     qPrintable(rowName + QStringLiteral(", ") + pair + QStringLiteral(": ") + rows.join(',')));
        }
    }
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.services.desktop.messages.isEmpty());
}

void TestEnchant::aRegionTheDesktopNamesChoosesTheVariant_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("language"); // LANGUAGE
    QTest::addColumn<bool>("opensOnIt"); // the first row is Volapük's
    QTest::addColumn<QString>("variant"); // the one that answers
    const QByteArray c("C.UTF-8");
    QTest::newRow("named in LANGUAGE") << c << QByteArray("vo_BB") << true << "vo_BB";
    QTest::newRow("named after a language without one") << c << QByteArray("ja:vo_BB") << true << "vo_BB";
    QTest::newRow("named in LANGUAGE over the locale") << QByteArray("vo_AA.UTF-8") << QByteArray("vo_BB") << true << "vo_BB";
    QTest::newRow("named by the locale") << QByteArray("vo_BB.UTF-8") << unset << true << "vo_BB";
    QTest::newRow("named nowhere: the first in sorted order") << c << unset << false << "vo_AA";
}

// Each variant of a language with no dictionary of its own anywhere knows one
// word of its own, so the guess tells which one answered: in the language's
// own row and in "Multilingual".
void TestEnchant::aRegionTheDesktopNamesChoosesTheVariant()
{
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, language);
    QFETCH(bool, opensOnIt);
    QFETCH(QString, variant);
    if (const QString unmet = unmetNeeds({}, {"vo", "ja"}); !unmet.isEmpty())
        QSKIP(qPrintable(unmet));
    const QHash<QString, QString> words{{"vo_AA", "zorbes"}, {"vo_BB", "zorbem"}};
    const ScriptedEnchantConfig config;
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        QVERIFY(config.addHunspellDictionary(it.key(), it.value()));
    if (!platform::EnchantDictionarySet().installed().contains(QStringLiteral("vo_BB")))
        QSKIP("Enchant has no hunspell provider here");
    const QString guess = words.value(variant);
    const QString otherGuess = words.value(variant == QLatin1String("vo_AA") ? "vo_BB" : "vo_AA");

    const LocaleEnvironment env(unset, unset, lang, language);
    LookupFixture f;
    platform::services().createSpellChecker = [] { return platform::createEnchantSpellChecker(); };
    PreferencesModule::loadPreferences(); // no file
    MainWindow* w = f.open();
    platform::PopupMenu* popup = w->LanguagePopupMenu();
    const QString volapuk = QStringLiteral(u"Volap\u00fck");
    const int row = popup->findText(volapuk);
    QVERIFY(row >= 0);
    QCOMPARE(popup->listIndex(), opensOnIt ? row : 0);

    for (const QString& rowName : {volapuk, QStringLiteral("Multilingual")}) {
        popup->setListIndex(popup->findText(rowName));
        w->MainTextField()->setText(QStringLiteral("zorbex"));
        const QStringList rows = rowsOf(w->SuggestionsListBox());
        const QString shown = rowName + QStringLiteral(": ") + rows.join(',');
        QVERIFY2(rows.contains(guess) && !rows.contains(otherGuess), qPrintable(shown));
        // Named by the desktop, the language comes first in "Multilingual".
        if (opensOnIt)
            QVERIFY2(rows.value(0) == guess, qPrintable(shown));
    }
    QVERIFY(f.errors.isEmpty());
}

// The provider that lists a regional tag is put first for that very tag, so a
// provider order configured for it cannot hand it to another provider that
// answers it from a dictionary of its own.
void TestEnchant::opensARegionalTagFromItsProviderWhateverOrderIsConfigured()
{
    const ScriptedEnchantConfig config;
    // The regional tags that a provider other than hunspell lists.
    QMap<QString, QString> tags;
    {
        const platform::EnchantDictionarySet listed;
        QVERIFY(listed.isValid());
        for (auto it = listed.installed().cbegin(); it != listed.installed().cend(); ++it) {
            if (it.key().contains(QLatin1Char('_')) && it.value() != QLatin1String("hunspell"))
                tags.insert(it.key(), it.value());
        }
    }
    if (tags.isEmpty())
        QSKIP("no regional dictionary here comes from a provider other than hunspell");
    // For each, a configured order that puts hunspell first, and a hunspell
    // dictionary that it never lists (its name is no tag) but answers the tag
    // from.
    QStringList ordering;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        QVERIFY(config.addHunspellDictionary(it.key() + QStringLiteral("-scripted"), QStringLiteral("zorbem")));
        ordering << it.key() + QStringLiteral(":hunspell,") + it.value();
    }
    QVERIFY(config.setOrdering(ordering));

    platform::EnchantDictionarySet dictionaries;
    int checked = 0;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        if (dictionaries.installed().value(it.key()) != it.value())
            continue; // hunspell lists it as well here, and now comes first
        QCOMPARE(dictionaries.providerOf(it.key()), it.value());
        const QStringList guesses = dictionaries.suggest(it.key(), QStringLiteral("zorbex"));
        QVERIFY2(!guesses.contains(QLatin1String("zorbem")), qPrintable(it.key() + QStringLiteral(": ") + guesses.join(',')));
        ++checked;
    }
    if (checked == 0)
        QSKIP("hunspell lists every such tag here as well");
}

void TestEnchant::badWordsDoNotHurtTheChecker_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("word");
    const QString words[] = {
        QString(),
        QString(QChar(0)),
        QString::fromUtf16(u"he\0lo", 5),
        QString(QChar(0xD800)),
        QStringLiteral("ab") + QChar(0xDC00) + QStringLiteral("cd"),
        QString(100 * 1024, QLatin1Char('a')),
        QStringLiteral(u"héllo wörld ").repeated(100 * 1024 / 12),
    };
    const char* names[] = {"empty", "NUL", "NUL inside", "lone high surrogate", "lone low surrogate", "100 KB", "100 KB words"};
    for (const char* code : {"en", "fr", "de", "Multilingual"}) {
        for (size_t i = 0; i < std::size(words); ++i)
            QTest::addRow("%s %s", code, names[i]) << QString::fromLatin1(code) << words[i];
    }
}

void TestEnchant::badWordsDoNotHurtTheChecker()
{
    QFETCH(QString, code);
    QFETCH(QString, word);
    const LocaleEnvironment env(unset, unset, QByteArray("C.UTF-8"));
    const auto checker = platform::createEnchantSpellChecker();
    QVERIFY(checker);
    QVERIFY(checker->setLanguage(code));
    const GLibCriticals criticals;
    QVERIFY(criticals.available());
    const QStringList guesses = checker->guessesForWord(word);
    QCOMPARE(criticals.count(), 0); // nothing Enchant refuses is sent
    if (word.isEmpty())
        QVERIFY(guesses.isEmpty());
    for (const QString& guess : guesses)
        QVERIFY(!guess.contains(QChar(0)));
    // Still answers afterwards.
    QVERIFY(!checker->guessesForWord(code == QLatin1String("fr") ? QStringLiteral("bonjoru") : QStringLiteral("Hauss")).isEmpty());
}

QTEST_MAIN(TestEnchant)
#include "test_enchant.moc"
