// The Enchant spell checker: how language codes find installed dictionaries,
// the start language from the locale, the multilingual merge, and the
// lookup window on real dictionaries (hunspell de, es, fr; aspell en).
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
#include <QLineEdit>
#include <QtTest>

#include <vector>

#include <dlfcn.h>

namespace {

// Sets the locale variables for one test (a null value unsets one) and puts
// back what was there.
class LocaleEnvironment {
public:
    LocaleEnvironment(const QByteArray& lcAll, const QByteArray& lcMessages, const QByteArray& lang,
                      const QByteArray& language = QByteArray())
    {
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
        set("LANGUAGE", language);
    }
    ~LocaleEnvironment()
    {
        for (const Saved& s : saved_) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    void set(const char* name, const QByteArray& value)
    {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    std::vector<Saved> saved_;
};

const QByteArray unset;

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
    void startLanguageComesFromTheLocale_data();
    void startLanguageComesFromTheLocale();
    void takesOnlyCodesWithADictionary_data();
    void takesOnlyCodesWithADictionary();
    void multilingualMergesInOrderWithoutRepeats();
    void multilingualIsTheMergeOfEachLanguagesOwnList_data();
    void multilingualIsTheMergeOfEachLanguagesOwnList();
    void opensEachTagFromTheProviderThatListsIt_data();
    void opensEachTagFromTheProviderThatListsIt();
    void englishAnswersFromItsListedDictionaryOnEveryDesktop_data();
    void englishAnswersFromItsListedDictionaryOnEveryDesktop();
    void desktopLocaleOpensOnItsLanguageAndItsOwnDictionary_data();
    void desktopLocaleOpensOnItsLanguageAndItsOwnDictionary();
    void badWordsDoNotHurtTheChecker_data();
    void badWordsDoNotHurtTheChecker();

private:
    // One checker for the whole table, as a window keeps one.
    std::unique_ptr<platform::SpellChecker> multilingual_;
};

void TestEnchant::resolvesCodesToInstalledTags_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("tag");
    const QStringList some{"de_AT", "de_DE", "de_LU", "en", "en_GB", "en_US", "es_AR", "es_MX", "fr", "fr_FR", "pt_BR"};
    QTest::newRow("exact regional") << some << "" << "en_GB" << "en_GB";
    QTest::newRow("exact bare") << some << "" << "en" << "en";
    QTest::newRow("hyphen") << some << "" << "en-US" << "en_US";
    QTest::newRow("encoding dropped") << some << "" << "de_DE.UTF-8" << "de_DE";
    QTest::newRow("modifier dropped") << some << "" << "de_DE@euro" << "de_DE";
    QTest::newRow("all at once") << some << "" << "de-DE.UTF-8@euro" << "de_DE";
    QTest::newRow("bare code, the locale's variant") << some << "de_AT.UTF-8" << "de" << "de_AT";
    QTest::newRow("bare code, the locale's variant over the exact") << some << "en_GB.UTF-8" << "en" << "en_GB";
    QTest::newRow("bare code, the locale's variant over the main one") << some << "fr_FR.UTF-8" << "fr" << "fr_FR";
    QTest::newRow("bare code, exact when the locale is another language") << some << "de_DE.UTF-8" << "en" << "en";
    QTest::newRow("bare code, exact when the locale's variant is missing") << some << "en_NZ.UTF-8" << "en" << "en";
    QTest::newRow("bare code, exact over the main variant") << some << "" << "fr" << "fr";
    QTest::newRow("bare code, main variant") << some << "en_US.UTF-8" << "de" << "de_DE";
    QTest::newRow("bare code, main variant when the locale's is missing") << some << "de_CH.UTF-8" << "de" << "de_DE";
    QTest::newRow("bare code, first variant without a main one") << some << "" << "es" << "es_AR";
    QTest::newRow("bare code, one variant") << some << "" << "pt" << "pt_BR";
    QTest::newRow("regional code to bare") << some << "" << "en_ZA" << "en";
    QTest::newRow("regional code, no bare dictionary") << some << "" << "pt_PT" << "";
    QTest::newRow("not installed") << some << "" << "it" << "";
    QTest::newRow("prefix of another code") << QStringList{"ful_NG"} << "" << "fu" << "";
    QTest::newRow("empty code") << some << "" << "" << "";
    QTest::newRow("nothing installed") << QStringList() << "de_DE.UTF-8" << "de" << "";
}

void TestEnchant::resolvesCodesToInstalledTags()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, locale);
    QFETCH(QString, code);
    const platform::DictionaryCatalog catalog(installed, {locale, {}});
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

void TestEnchant::startLanguageComesFromTheLocale_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("start");
    QTest::newRow("LANG") << unset << unset << QByteArray("fr_FR.UTF-8") << "fr";
    QTest::newRow("LC_MESSAGES over LANG") << unset << QByteArray("de_DE.UTF-8") << QByteArray("fr_FR.UTF-8") << "de";
    QTest::newRow("LC_ALL over both") << QByteArray("es_ES.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray("fr_FR.UTF-8")
                                      << "es";
    QTest::newRow("empty LC_ALL counts as unset") << QByteArray("") << unset << QByteArray("fr_FR.UTF-8") << "fr";
    QTest::newRow("without region") << unset << unset << QByteArray("en_US") << "en";
    QTest::newRow("no dictionary for it") << unset << unset << QByteArray("it_IT.UTF-8") << "";
    QTest::newRow("C") << unset << unset << QByteArray("C.UTF-8") << "";
    QTest::newRow("POSIX") << unset << unset << QByteArray("POSIX") << "";
    QTest::newRow("nothing set") << unset << unset << unset << "";
}

void TestEnchant::startLanguageComesFromTheLocale()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    const LocaleEnvironment env(lcAll, lcMessages, lang);
    const auto checker = platform::createEnchantSpellChecker();
    QVERIFY(checker);
    QTEST(checker->language(), "start");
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

void TestEnchant::desktopLocaleOpensOnItsLanguageAndItsOwnDictionary_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("words"); // "misspelling=first guess"
    QTest::newRow("French") << QByteArray("fr_FR.UTF-8") << "French" << "fr"
                            << QStringList{"bonjoru=bonjour", QStringLiteral(u"ecole=école")};
    // The generic "en" would answer "behavior" and "cornflour".
    QTest::newRow("British") << QByteArray("en_GB.UTF-8") << "English" << "en"
                             << QStringList{"behavour=behaviour", "colourr=colour"};
    QTest::newRow("American") << QByteArray("en_US.UTF-8") << "English" << "en" << QStringList{"colourr=color"};
}

void TestEnchant::desktopLocaleOpensOnItsLanguageAndItsOwnDictionary()
{
    QFETCH(QByteArray, lang);
    QFETCH(QStringList, words);
    const LocaleEnvironment env(unset, unset, lang);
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

    for (const QString& pair : words) {
        w->MainTextField()->setText(pair.section('=', 0, 0));
        const QStringList rows = rowsOf(w->SuggestionsListBox());
        QVERIFY2(rows.value(0) == pair.section('=', 1), qPrintable(pair + QStringLiteral(": ") + rows.join(',')));
    }
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.services.desktop.messages.isEmpty());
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
