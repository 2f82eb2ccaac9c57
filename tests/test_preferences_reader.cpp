// The preferences reader: how each kind of line lands in the table, what the
// typed getters answer, that hostile files load without a crash or a hang,
// and that only the first mebibyte of a file is read.

#include "shell/CommonPreferencesModule.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace CPM = CommonPreferencesModule;

// Each slot loads temporary files into the one shared preferences table, then checks its getters.
// Nothing here touches the program's real preference file.
class TestPreferencesReader : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so each one starts from an empty table. Loads
    // add to the table rather than replace it.
    void init() { CPM::reset(); }
    // Leaves the shared table empty after the last test.
    void cleanupTestCase() { CPM::reset(); }

    void linesFollowTheReadingRules_data();
    void linesFollowTheReadingRules();
    void hostileFilesLoadAndTheReadGoesOn_data();
    void hostileFilesLoadAndTheReadGoesOn();
    void nothingLoadedAnswersAsAbsent_data();
    void nothingLoadedAnswersAsAbsent();
    void booleanGetter_data();
    void booleanGetter();
    void numberGetters_data();
    void numberGetters();
    void onlyTheFirstMebibyteIsRead_data();
    void onlyTheFirstMebibyteIsRead();
    void aHugeFileIsReadNoFurtherThanTheBound();
    void laterLoadsAddToTheTable();
    void booleanText();

private:
    // Writes `content` to a fresh file and returns its path.
    QString fileWith(const QByteArray& content);

    // QTemporaryDir removes its folder and every file in it when the test object is destroyed.
    QTemporaryDir dir_;
    // Counts files made so far, giving each fileWith call a new name.
    int files_ = 0;
};

namespace {

// The bytes this thread has read from files, pipes and sockets so far, as the
// kernel counts them; none where it does not.
std::optional<qint64> bytesReadByThisThread()
{
    // Linux-only file. Where it is missing or cannot be opened, the caller gets nullopt.
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // rchar counts the bytes passed through read-like system calls, page-cache hits included.
        // The prefix is 7 characters long, hence mid(7).
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return std::nullopt;
}

} // namespace

QString TestPreferencesReader::fileWith(const QByteArray& content)
{
    // The pre-increment names the files prefs1, prefs2 and so on.
    const QString path = dir_.filePath(QStringLiteral("prefs%1").arg(++files_));
    QFile file(path);
    // A missing or short write would make every later check meaningless, so the whole run stops.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestPreferencesReader::linesFollowTheReadingRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // what getStringOfVariable gives

    QTest::newRow("plain entry") << QByteArray("KEY = value\n") << "KEY" << "value";
    QTest::newRow("last line without line end") << QByteArray("A = 1\nKEY = value") << "KEY" << "value";
    QTest::newRow("CRLF line ends") << QByteArray("A = 1\r\nKEY = value\r\n") << "KEY" << "value";
    QTest::newRow("extra spaces trimmed") << QByteArray("  KEY   =   42  \n") << "KEY" << "42";
    QTest::newRow("tabs trimmed") << QByteArray("\tKEY\t = \tv\t\n") << "KEY" << "v";
    QTest::newRow("only the first separator splits") << QByteArray("KEY = a = b\n") << "KEY" << "a = b";
    QTest::newRow("value keeps inner spaces") << QByteArray("KEY = two  words\n") << "KEY" << "two  words";
    QTest::newRow("empty value") << QByteArray("KEY = \nKEY2 = x\n") << "KEY" << "";
    QTest::newRow("later line wins") << QByteArray("KEY = 1\nKEY = 2\n") << "KEY" << "2";
    QTest::newRow("later empty value wins") << QByteArray("KEY = 1\nKEY = \n") << "KEY" << "";
    QTest::newRow("blank lines passed over") << QByteArray("\n\nKEY = v\n\n") << "KEY" << "v";
    // A line whose first character is # is skipped entirely, so no key gets any part of it.
    QTest::newRow("comment ignored whole") << QByteArray("#KEY = 1\n") << "#KEY" << "";
    QTest::newRow("comment does not hide later entry") << QByteArray("# note = x\nKEY = v\n") << "KEY" << "v";
    // Only a # in the very first column marks a comment. Here the line is an entry whose trimmed
    // key is "#KEY".
    QTest::newRow("space before hash is an entry") << QByteArray(" #KEY = 1\n") << "#KEY" << "1";
    // The separator at the start leaves nothing before it, so the key is the empty string.
    QTest::newRow("line begins with separator") << QByteArray(" = v\n") << "" << "v";
    // The separator is " = " with spaces on both sides. "KEY=1" has none, so KEY gets nothing and
    // the line follows the no-separator rule shown by the "no separator, equals without spaces"
    // row, giving "Y=1".
    QTest::newRow("equals without spaces separates nothing") << QByteArray("KEY=1\n") << "KEY" << "";
    QTest::newRow("utf-8 value") << QByteArray("KEY = gr\xc3\xbc\xc3\x9f\n") << "KEY" << QString::fromUtf8("gr\xc3\xbc\xc3\x9f");
    // A line with no separator goes under the empty key, its value from the
    // third character on.
    QTest::newRow("no separator") << QByteArray("ABCDEF\n") << "" << "CDEF";
    QTest::newRow("no separator, equals without spaces") << QByteArray("KEY=1\n") << "" << "Y=1";
    // From the third character on, "  x y  " remains, and trimming leaves "x y".
    QTest::newRow("no separator, trimmed") << QByteArray("AB  x y  \n") << "" << "x y";
    QTest::newRow("no separator, one character") << QByteArray("A\n") << "" << "";
    QTest::newRow("no separator, spaces only") << QByteArray("     \n") << "" << "";
    // "KEY =" lacks the space after the equals sign, so it has no separator, and the value is "Y
    // =".
    QTest::newRow("no separator, trailing equals") << QByteArray("KEY =\n") << "" << "Y =";
}

void TestPreferencesReader::linesFollowTheReadingRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, value);

    CPM::loadFile(fileWith(content));

    // An empty value and an absent key both read as the empty string.
    QCOMPARE(CPM::getStringOfVariable(key), value);
    // Defined means a non-empty value, so a key saved with an empty value also counts as
    // undefined.
    QCOMPARE(CPM::isValueOfVariableDefined(key), !value.isEmpty());
}

void TestPreferencesReader::hostileFilesLoadAndTheReadGoesOn_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // A fixed seed makes every run read the same 512 KiB of noise.
    QRandomGenerator random(20240611);
    QByteArray noise(512 * 1024, Qt::Uninitialized);
    for (char& c : noise)
        c = char(random.bounded(256));
    // An empty key and value mean the row checks only that the read reaches the end.
    QTest::newRow("random bytes") << noise << "" << "";

    QTest::newRow("invalid utf-8 value")
        << QByteArray("KEY = a\xff\xfe\xc0z\n") << "KEY" << QStringLiteral("a\uFFFD\uFFFD\uFFFDz");
    QTest::newRow("invalid utf-8 key") << QByteArray("K\xff = v\n") << QStringLiteral("K\uFFFD") << "v";
    // \xc3 starts a two-byte sequence, but the line end comes next. The reader yields one
    // replacement character, not a sequence joined with the newline.
    QTest::newRow("truncated utf-8 sequence at line end") << QByteArray("KEY = a\xc3\n") << "KEY" << QStringLiteral("a\uFFFD");

    // The length is given so the NUL byte stays in the array. It ends neither key nor value.
    QTest::newRow("NUL inside value") << QByteArray("KEY = a\0b\n", 10) << "KEY" << QString(QStringLiteral("a%1b")).arg(QChar(0));
    QTest::newRow("NUL inside key") << QByteArray("K\0Y = v\n", 8) << QString(QStringLiteral("K%1Y")).arg(QChar(0)) << "v";
    // Four NULs and no separator: from the third character on, two NULs remain.
    QTest::newRow("NUL line") << QByteArray("\0\0\0\0\n", 5) << "" << QString(2, QChar(0));

    // 900 KiB keeps each line, with its key, inside the 1 MiB bound.
    const QByteArray longText(900 * 1024, 'x');
    QTest::newRow("900 KB value") << QByteArray("KEY = " + longText + "\n") << "KEY" << QString::fromLatin1(longText);
    QTest::newRow("900 KB line without separator")
        << QByteArray(longText + "\n") << "" << QString::fromLatin1(longText.mid(2));

    // 300,000 bytes of separators. Only the first one splits, and the rest, trimmed, is the value.
    // Without a key, the first separator sits at the start, so the key is empty.
    const QByteArray separators = QByteArray(" = ").repeated(100000);
    QTest::newRow("100,000 separators after a key")
        << QByteArray("KEY" + separators + "\n") << "KEY" << QString::fromLatin1(separators.mid(3).trimmed());
    QTest::newRow("line of 100,000 separators")
        << QByteArray(separators + "\n") << "" << QString::fromLatin1(separators.mid(3).trimmed());
}

// Each hostile file is followed by one good line: reading it proves the
// reader got through the hostile lines to the end.
void TestPreferencesReader::hostileFilesLoadAndTheReadGoesOn()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, value);

    // The leading newline ends a hostile last line that lacks one, so the good line stands alone.
    CPM::loadFile(fileWith(content + "\nAFTERWARDS = reached\n"));

    QCOMPARE(CPM::getStringOfVariable(QStringLiteral("AFTERWARDS")), QStringLiteral("reached"));
    // Only the AFTERWARDS line is checked when the row gives neither key nor value.
    if (!key.isEmpty() || !value.isEmpty()) {
        const QString got = CPM::getStringOfVariable(key);
        // Comparing sizes first gives a short message. The contents are then checked with QVERIFY,
        // which does not print strings that can reach 900 KiB.
        QCOMPARE(got.size(), value.size());
        QVERIFY(got == value);
    }
}

void TestPreferencesReader::nothingLoadedAnswersAsAbsent_data()
{
    QTest::addColumn<QString>("what");
    // "none" matches no branch below, so nothing is loaded at all.
    QTest::newRow("never loaded") << "none";
    QTest::newRow("empty path") << "";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("empty file") << "empty";
}

void TestPreferencesReader::nothingLoadedAnswersAsAbsent()
{
    QFETCH(QString, what);
    if (what == QLatin1String("missing"))
        CPM::loadFile(dir_.filePath(QStringLiteral("no-such-file")));
    else if (what == QLatin1String("folder"))
        CPM::loadFile(dir_.path());
    else if (what == QLatin1String("empty"))
        CPM::loadFile(fileWith(QByteArray()));
    else if (what.isEmpty())
        CPM::loadFile(QString());

    // The empty key is included, since lines without a separator would land there.
    for (const QString& key : {QStringLiteral("MAINWINDOWLEFT"), QStringLiteral("CHECKFORUPDATE"), QString()}) {
        QCOMPARE(CPM::isValueOfVariableDefined(key), false);
        QCOMPARE(CPM::getStringOfVariable(key), QString());
        QCOMPARE(CPM::getBooleanOfVariable(key), false);
        QCOMPARE(CPM::getDoubleOfVariable(key), 0.0);
        QCOMPARE(CPM::getIntegerOfVariable(key), 0);
    }
}

void TestPreferencesReader::booleanGetter_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("boolean");

    // Only the exact text "True" reads as true. "yes", "1" and "Truely" each read as false.
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("False") << QByteArray("False") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("True with more") << QByteArray("Truely") << false;
}

void TestPreferencesReader::booleanGetter()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, boolean);

    CPM::loadFile(fileWith("KEY = " + value + "\n"));

    QCOMPARE(CPM::getBooleanOfVariable(QStringLiteral("KEY")), boolean);
}

void TestPreferencesReader::numberGetters_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("integer");

    // The integer texts the writer produces read back exactly.
    QTest::newRow("-1") << QByteArray("-1") << -1.0 << -1;
    QTest::newRow("0") << QByteArray("0") << 0.0 << 0;
    QTest::newRow("1280") << QByteArray("1280") << 1280.0 << 1280;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647.0 << 2147483647;
    // A literal -2147483648 would be a minus applied to a value too big for int, so the smallest
    // int is written as −2147483647 − 1.
    QTest::newRow("smallest") << QByteArray("-2147483648") << -2147483648.0 << int(-2147483647 - 1);
    // Other texts: the number they begin with; integers cut toward zero and
    // held to the 32-bit range.
    QTest::newRow("one past the largest") << QByteArray("2147483648") << 2147483648.0 << 2147483647;
    QTest::newRow("one past the smallest") << QByteArray("-2147483649") << -2147483649.0 << int(-2147483647 - 1);
    QTest::newRow("1e12") << QByteArray("1e12") << 1e12 << 2147483647;
    QTest::newRow("-1e12") << QByteArray("-1e12") << -1e12 << int(-2147483647 - 1);
    QTest::newRow("inf") << QByteArray("inf") << std::numeric_limits<double>::infinity() << 2147483647;
    // QCOMPARE with 0.0 would fail against NaN, so these rows show that the double getter answers
    // 0 for NaN.
    QTest::newRow("nan") << QByteArray("nan") << 0.0 << 0;
    QTest::newRow("-nan") << QByteArray("-nan") << 0.0 << 0;
    // Integers are cut toward zero, so 3.7 gives 3 and −3.7 gives −3.
    QTest::newRow("3.7") << QByteArray("3.7") << 3.7 << 3;
    QTest::newRow("-3.7") << QByteArray("-3.7") << -3.7 << -3;
    QTest::newRow("number then text") << QByteArray("12px") << 12.0 << 12;
    // Reading stops at the comma, leaving the 3 before it.
    QTest::newRow("comma is no decimal point") << QByteArray("3,7") << 3.0 << 3;
    QTest::newRow("no number") << QByteArray("wide") << 0.0 << 0;
}

void TestPreferencesReader::numberGetters()
{
    QFETCH(QByteArray, value);
    QFETCH(double, number);
    QFETCH(int, integer);

    CPM::loadFile(fileWith("KEY = " + value + "\n"));

    QCOMPARE(CPM::getDoubleOfVariable(QStringLiteral("KEY")), number);
    QCOMPARE(CPM::getIntegerOfVariable(QStringLiteral("KEY")), integer);
}

void TestPreferencesReader::onlyTheFirstMebibyteIsRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("present"); // keys read, each with the value "v"
    QTest::addColumn<QStringList>("absent");

    // 1,048,576 bytes. start is 10 bytes long, which the offsets below rely on.
    constexpr int bound = 1024 * 1024;
    const QByteArray start = "FIRST = v\n";
    const QByteArray tenMegabytes(10 * 1024 * 1024, 'x');
    // The 10 MB line of x runs past the bound, so LATE lies beyond what is read.
    QTest::newRow("key after 10 MB")
        << QByteArray(start + tenMegabytes + "\nLATE = v\n") << QStringList{"FIRST"} << QStringList{"LATE"};
    QTest::newRow("10 MB value") << QByteArray(start + "KEY = " + tenMegabytes + "\nLATE = v\n")
                                 << QStringList{"FIRST"} << QStringList{"KEY", "LATE"};
    // A line that the bound cuts would give a part of its value: it is left out.
    QByteArray cut = start + QByteArray(bound - start.size() - 10, '#') + "\n";
    cut += "CUT = vvvvvvvvvvvvvvvvvvvv\n";
    QTest::newRow("line cut by the bound") << cut << QStringList{"FIRST"} << QStringList{"CUT"};
    // A line whose line end is the bound's last byte is whole, though the file goes on.
    QByteArray edge = start + QByteArray(bound - start.size() - 10, '#') + "\n";
    // The same prefix ends at offset bound − 9. "EDGE = v\n" is 9 bytes, so its line end is at
    // offset bound − 1.
    edge += "EDGE = v\nMORE = v\n";
    QTest::newRow("line end as the last byte inside the bound") << edge << QStringList{"FIRST", "EDGE"}
                                                                << QStringList{"MORE"};
    // One byte further, the line end is past the bound: the line is cut.
    QByteArray past = start + QByteArray(bound - start.size() - 9, '#') + "\n";
    // A filler one byte shorter ends the prefix at bound − 8, so EDGE's line end falls at offset
    // bound.
    past += "EDGE = v\nMORE = v\n";
    QTest::newRow("line end as the first byte past the bound") << past << QStringList{"FIRST"}
                                                               << QStringList{"EDGE", "MORE"};
    // A file of exactly the bound is read whole, a last line without its
    // line end included.
    QByteArray exact = start + QByteArray(bound - start.size() - 8 - 1, '#') + "\n";
    // 10 + (bound − 19) + 1 = bound − 8, and "LAST = v" adds 8 bytes, so the file is exactly bound
    // bytes long.
    exact += "LAST = v";
    QTest::newRow("file of exactly the bound") << exact << QStringList{"FIRST", "LAST"} << QStringList{};
}

void TestPreferencesReader::onlyTheFirstMebibyteIsRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    CPM::loadFile(fileWith(content));

    for (const QString& key : std::as_const(present))
        QCOMPARE(CPM::getStringOfVariable(key), QStringLiteral("v"));
    for (const QString& key : std::as_const(absent))
        QVERIFY2(!CPM::isValueOfVariableDefined(key), qPrintable(key));
}

void TestPreferencesReader::aHugeFileIsReadNoFurtherThanTheBound()
{
    // Forty gibibytes, nearly all of them a hole: a key at the start, and
    // nothing that would stop a read that went on past the bound.
    const QString path = dir_.filePath(QStringLiteral("huge"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("KEY = v\n"), qint64(8));
    // resize extends the file without writing data, so the rest reads back as zero bytes with no
    // line end.
    if (!file.resize(qint64(40) << 30))
        QSKIP("this file system cannot hold a sparse file of 40 GiB");
    file.close();

    // The two readings bracket only loadFile, so the difference is the reader's own reads plus the
    // second reading of the count.
    const std::optional<qint64> before = bytesReadByThisThread();
    CPM::loadFile(path);
    const std::optional<qint64> after = bytesReadByThisThread();

    // The key is checked before the possible skip, so systems without the count still test the
    // read.
    QCOMPARE(CPM::getStringOfVariable(QStringLiteral("KEY")), QStringLiteral("v"));
    if (!before || !after)
        QSKIP("this system does not count the bytes a thread reads");
    // The mebibyte, the byte that tells whether the file goes on, and the
    // count's own reading.
    const qint64 read = *after - *before;
    // 1,048,576 + 1 + 65,536, far below the 40 GiB a read to the end would take.
    QVERIFY2(read <= 1024 * 1024 + 1 + 64 * 1024, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
}

void TestPreferencesReader::laterLoadsAddToTheTable()
{
    CPM::loadFile(fileWith("ONLYFIRST = 1\nBOTH = first\n"));
    // A missing file between the two loads leaves the table as it was.
    CPM::loadFile(dir_.filePath(QStringLiteral("no-such-file")));
    CPM::loadFile(fileWith("BOTH = second\nONLYSECOND = 2\n"));

    QCOMPARE(CPM::getStringOfVariable(QStringLiteral("ONLYFIRST")), QStringLiteral("1"));
    // The second file's value replaces the first's, while ONLYFIRST survives: loads merge into the
    // table.
    QCOMPARE(CPM::getStringOfVariable(QStringLiteral("BOTH")), QStringLiteral("second"));
    QCOMPARE(CPM::getStringOfVariable(QStringLiteral("ONLYSECOND")), QStringLiteral("2"));
}

// getStringFromBoolean is the writer's side. Its two texts must be the ones the boolean getter
// reads back.
void TestPreferencesReader::booleanText()
{
    QCOMPARE(CPM::getStringFromBoolean(true), QStringLiteral("True"));
    QCOMPARE(CPM::getStringFromBoolean(false), QStringLiteral("False"));

    // What the writer stores reads back as the same Boolean.
    CPM::loadFile(fileWith("T = " + CPM::getStringFromBoolean(true).toUtf8() + "\nF = "
                           + CPM::getStringFromBoolean(false).toUtf8() + "\n"));
    QCOMPARE(CPM::getBooleanOfVariable(QStringLiteral("T")), true);
    QCOMPARE(CPM::getBooleanOfVariable(QStringLiteral("F")), false);
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPreferencesReader)
#include "test_preferences_reader.moc"
