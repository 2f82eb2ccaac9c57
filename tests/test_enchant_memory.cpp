// The Enchant spell checker over a long session: a dictionary whose provider
// keeps memory from every suggestion (aspell) stays bounded and answers as
// before, and a dictionary that stays flat (hunspell) is opened only once.
#include "doubles/Environment.h"

#include "platform/EnchantDictionaries.h"
#include "platform/EnchantDictionarySet.h"
#include "platform/EnchantSpellChecker.h"

#include <QHash>
#include <QtTest>

#include <enchant.h>

#include <dlfcn.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define WORDSCOUT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORDSCOUT_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef WORDSCOUT_ADDRESS_SANITIZER
// AddressSanitizer's own count; g++ ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The dictionaries asked of Enchant, by tag.
QHash<QByteArray, int>& requests()
{
    static QHash<QByteArray, int> counts;
    return counts;
}

} // namespace

// Defined in the test program, it takes the place of Enchant's own for the
// spell checker's requests: each is counted, then handed on to Enchant.
extern "C" EnchantDict* enchant_broker_request_dict(EnchantBroker* broker, const char* const tag)
{
    using Request = EnchantDict* (*)(EnchantBroker*, const char*);
    static const auto enchant = reinterpret_cast<Request>(dlsym(RTLD_NEXT, "enchant_broker_request_dict"));
    ++requests()[QByteArray(tag)];
    return enchant(broker, tag);
}

namespace {

// Bytes the program holds on the heap. Under AddressSanitizer its own
// allocator holds them and the C library's figures stay at nothing.
qint64 heapInUse()
{
#ifdef WORDSCOUT_ADDRESS_SANITIZER
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The installed dictionary that checks `code`, as the spell checker chooses
// it, and the provider that lists it; empty when there is none.
struct Listed {
    QByteArray tag;
    QString provider;
};
Listed listedFor(const QString& code)
{
    const platform::EnchantDictionarySet dictionaries;
    const QString tag =
        platform::DictionaryCatalog(dictionaries.installedTags(), platform::UserLanguages::fromEnvironment()).resolve(code);
    return {tag.toUtf8(), dictionaries.installed().value(tag)};
}

const QStringList englishMisspellings{"accomodate", "acheive",  "begining", "beleive",  "calander", "definately",
                                      "enviroment", "foriegn",  "goverment", "immediatly", "knowlege", "neccessary",
                                      "occassion",  "recieve",  "seperate",  "tommorow",  "wierd",    "untill"};

} // namespace

class TestEnchantMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void growingDictionaryKeepsItsMemoryBoundedAndItsAnswers();
    void onlyAGrowingDictionaryIsOpenedAgain_data();
    void onlyAGrowingDictionaryIsOpenedAgain();
};

// English from its exact dictionary (aspell's "en"), whatever the machine's
// locale.
void TestEnchantMemory::initTestCase()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        setEnvironment(name, QByteArray());
    setEnvironment("LANG", QByteArray("C.UTF-8"));
}

// Thousands of English lookups, as a desk utility open for days sees them:
// aspell keeps a few kilobytes from each until its dictionary is freed, about
// 13 MB over these lookups when it is never freed. The guesses stay those of
// a freshly loaded dictionary.
void TestEnchantMemory::growingDictionaryKeepsItsMemoryBoundedAndItsAnswers()
{
    if (listedFor(QStringLiteral("en")).provider != QLatin1String("aspell"))
        QSKIP("English is not checked by aspell here");
    const auto checker = platform::createEnchantSpellChecker();
    QVERIFY(checker);
    QVERIFY(checker->setLanguage(QStringLiteral("en")));
    QList<QStringList> fresh;
    for (const QString& word : englishMisspellings)
        fresh << checker->guessesForWord(word);
    QVERIFY2(fresh.first().contains(QLatin1String("accommodate")), qPrintable(fresh.first().join(',')));

    constexpr int kLookups = 3000;
    constexpr qint64 kBound = 8 * 1024 * 1024;
    const qint64 before = heapInUse();
    for (int i = 0; i < kLookups; ++i)
        checker->guessesForWord(englishMisspellings[i % englishMisspellings.size()]);
    const qint64 growth = heapInUse() - before;
    QVERIFY2(growth < kBound, qPrintable(QStringLiteral("the heap grew by %1 MB over %2 lookups")
                                             .arg(double(growth) / (1024 * 1024), 0, 'f', 1)
                                             .arg(kLookups)));

    for (qsizetype i = 0; i < englishMisspellings.size(); ++i)
        QCOMPARE(checker->guessesForWord(englishMisspellings[i]), fresh[i]);
}

void TestEnchantMemory::onlyAGrowingDictionaryIsOpenedAgain_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << "en";
    // The same dictionaries as the single rows, so the same bound.
    QTest::newRow("Multilingual") << QString::fromLatin1(platform::kMultilingual);
}

// Lookups until the English dictionary (aspell) has been opened again, which
// must come within a bounded number of them; meanwhile every hunspell
// dictionary, which stays flat and is slow to load, was opened once.
void TestEnchantMemory::onlyAGrowingDictionaryIsOpenedAgain()
{
    QFETCH(QString, code);
    const Listed english = listedFor(QStringLiteral("en"));
    if (english.provider != QLatin1String("aspell"))
        QSKIP("English is not checked by aspell here");
    const auto checker = platform::createEnchantSpellChecker();
    QVERIFY(checker);
    QVERIFY(checker->setLanguage(code));
    requests().clear();
    // A short word that every language answers quickly.
    const QString word = QStringLiteral("ta");
    checker->guessesForWord(word);
    const int opening = requests().value(english.tag);
    QVERIFY(opening > 0);

    constexpr int kMostLookups = 1000;
    int lookups = 1;
    while (requests().value(english.tag) == opening && lookups < kMostLookups) {
        checker->guessesForWord(word);
        ++lookups;
    }
    QVERIFY2(requests().value(english.tag) > opening,
             qPrintable(QStringLiteral("%1 was never opened again over %2 lookups").arg(QString::fromUtf8(english.tag)).arg(lookups)));

    const platform::EnchantDictionarySet listing;
    int hunspell = 0;
    for (auto request = requests().cbegin(); request != requests().cend(); ++request) {
        if (listing.installed().value(QString::fromUtf8(request.key())) != QLatin1String("hunspell"))
            continue;
        ++hunspell;
        QVERIFY2(request.value() == 1, qPrintable(QStringLiteral("%1 opened %2 times over %3 lookups")
                                                      .arg(QString::fromUtf8(request.key()))
                                                      .arg(request.value())
                                                      .arg(lookups)));
    }
    if (code == QLatin1String(platform::kMultilingual))
        QVERIFY2(hunspell > 0, "no hunspell dictionary took part");
}

QTEST_MAIN(TestEnchantMemory)
#include "test_enchant_memory.moc"
