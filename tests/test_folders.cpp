// Where the preferences live: the XDG configuration folder or ~/.config,
// made private when it has to be created, and none when there is no usable
// place.

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The tests read and change HOME and XDG_CONFIG_HOME in the process itself, so these are saved
// first and put back when the tests end. The single root_ lives as long as the test object, so
// folders made by one row are still there for the rows after it.
class TestFolders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        savedXdg_ = qgetenv("XDG_CONFIG_HOME");
        savedHome_ = qgetenv("HOME");
        // Whether each variable was set is kept apart from its value, because an unset variable
        // and an empty one lead to different folders and must be restored as they were.
        hadXdg_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        hadHome_ = qEnvironmentVariableIsSet("HOME");
    }
    void cleanupTestCase()
    {
        restore("XDG_CONFIG_HOME", hadXdg_, savedXdg_);
        restore("HOME", hadHome_, savedHome_);
    }

    void followsTheEnvironment_data();
    void followsTheEnvironment();
    void createsAMissingFolderPrivately();

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // "@" stands for the temporary root; "unset" leaves the variable out.
    void setVariable(const char* name, const QString& value)
    {
        // A copy is edited because the value is const: with a root of /tmp/r, "@/xdg" becomes
        // /tmp/r/xdg, and a plain "xdg" stays relative.
        if (value == QLatin1String("unset"))
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(QString(value).replace(QLatin1Char('@'), root_.path())));
    }

    QTemporaryDir root_;
    QByteArray savedXdg_;
    QByteArray savedHome_;
    bool hadXdg_ = false;
    bool hadHome_ = false;
};

void TestFolders::followsTheEnvironment_data()
{
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected"); // empty: none

    QTest::newRow("XDG_CONFIG_HOME first") << "@/xdg" << "@/home" << "@/xdg";
    // The expected path has no "." or ".." and no trailing slash, so the result must come back in
    // normal form.
    QTest::newRow("XDG_CONFIG_HOME cleaned") << "@/xdg/./sub/../" << "@/home" << "@/xdg";
    QTest::newRow("no XDG_CONFIG_HOME") << "unset" << "@/home" << "@/home/.config";
    QTest::newRow("empty XDG_CONFIG_HOME") << "" << "@/home" << "@/home/.config";
    // A relative XDG_CONFIG_HOME is ignored and HOME is used in its place.
    QTest::newRow("relative XDG_CONFIG_HOME") << "xdg" << "@/home" << "@/home/.config";
    QTest::newRow("relative XDG_CONFIG_HOME, no HOME") << "./xdg" << "unset" << "";
    QTest::newRow("neither") << "unset" << "unset" << "";
    QTest::newRow("relative HOME") << "unset" << "home" << "";
    // These two rows depend on the plain file "file" that each row writes under the root before it
    // asks.
    QTest::newRow("XDG_CONFIG_HOME is a file") << "@/file" << "@/home" << "";
    QTest::newRow("XDG_CONFIG_HOME under a file") << "@/file/xdg" << "@/home" << "";
    // Neither the home folder nor anything under it exists yet, and the whole chain is made.
    QTest::newRow("HOME missing, created") << "unset" << "@/new/home" << "@/new/home/.config";
}

void TestFolders::followsTheEnvironment()
{
    QFETCH(QString, xdg);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    // Opening write-only makes the file if it is missing and truncates it if it is there, so every
    // row finds the same empty file.
    QFile file(root_.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    setVariable("XDG_CONFIG_HOME", xdg);
    setVariable("HOME", home);

    const std::optional<QString> folder = platform::userPreferencesFolder();

    if (expected.isEmpty()) {
        QCOMPARE(folder, std::nullopt);
    } else {
        const QString path = expected.replace(QLatin1Char('@'), root_.path());
        QCOMPARE(folder, std::optional<QString>(path));
        // The folder must exist afterwards, which shows the call creates it as well as naming it.
        QVERIFY(QFileInfo(path).isDir());
    }
    // A relative variable never makes anything in the working folder.
    QVERIFY(!QFileInfo::exists(QStringLiteral("xdg")));
    // Relative names resolve against the working folder, so nothing named xdg or home may show up
    // there.
    QVERIFY(!QFileInfo::exists(QStringLiteral("home")));
}

void TestFolders::createsAMissingFolderPrivately()
{
    const QString existing = root_.filePath(QStringLiteral("open"));
    QVERIFY(QDir().mkpath(existing));
    QVERIFY(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadOther | QFileDevice::ExeOther));
    // With a mask of zero, any mode below 0777 must come from the code itself. The mask is
    // restored just after the call, before any check can return early.
    const mode_t oldMask = ::umask(0);
    const QString path = existing + QStringLiteral("/a/b");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path));

    const std::optional<QString> folder = platform::userPreferencesFolder();
    ::umask(oldMask);

    QCOMPARE(folder, std::optional<QString>(path));
    for (const QString& made : {existing + QStringLiteral("/a"), path}) {
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(made).constData(), &info), 0);
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        // Each created level, a and a/b, must be exactly 0700.
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
    }
    // An existing folder keeps its own mode.
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(existing).constData(), &info), 0);
    // 0705 is owner rwx plus others r-x, as set above.
    QCOMPARE(info.st_mode & 07777, mode_t(0705));
}

QTEST_GUILESS_MAIN(TestFolders)
#include "test_folders.moc"
