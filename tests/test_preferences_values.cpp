// The shared preference values: their defaults, the file they are loaded
// from and saved to, the messages when that cannot be done, the reset, the
// creator code, and a save that survives being killed half-way, a full disk,
// or something other than a file in the file's place.

#include "doubles/FileEvents.h"
#include "doubles/TestServices.h"

#include "platform/Services.h"
#include "shell/App.h"
#include "shell/CommonPreferencesModule.h"
#include "shell/PreferencesModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <memory>
#include <functional>
#include <thread>
#include <utility>

namespace PM = PreferencesModule;

namespace {

const QString kNoFolderMessage = QStringLiteral("The \"Preferences\" folder does not exist.");
const QString kNoFileMessage = QStringLiteral("The preferences file does not exist.");
const QString kNotCreatedMessage = QStringLiteral("The preferences file could not be created.");

const char kKeepSavingMode[] = "--keep-saving";
const char kSaveUnderSizeLimitMode[] = "--save-under-size-limit";

QStringList messageCalls(const QString& text)
{
    return {QStringLiteral("front"), QStringLiteral("beep"), QStringLiteral("message:") + text};
}

void setValues(int left, int top, int width, int height, int index, bool update)
{
    PM::mainWindowLeft_ = left;
    PM::mainWindowTop_ = top;
    PM::mainWindowWidth_ = width;
    PM::mainWindowHeight_ = height;
    PM::languagePopupMenuIndex_ = index;
    PM::checkForUpdate_ = update;
}

// What the next launch would load: a fresh table, and values that the load
// has to overwrite one by one.
void loadAsAtNextLaunch()
{
    CommonPreferencesModule::reset();
    setValues(4711, 4711, 4711, 4711, 4711, true);
    PM::loadPreferences();
}

// The five loaded integers, in the file's order.
QList<int> loadedIntegers()
{
    return {PM::mainWindowLeft_, PM::mainWindowTop_, PM::mainWindowWidth_, PM::mainWindowHeight_,
            PM::languagePopupMenuIndex_};
}

// Each entry of the folder with what it is: "name: file <content>",
// "name: link to <target>", "name: folder", "name: pipe", "name: device" or
// "name: socket".
QStringList folderEntries(const QString& path)
{
    QStringList entries;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString full = dir.filePath(name);
        struct stat status {};
        QString what = QStringLiteral("gone");
        if (::lstat(QFile::encodeName(full).constData(), &status) == 0) {
            if (S_ISLNK(status.st_mode))
                what = QStringLiteral("link to ") + QFile::symLinkTarget(full);
            else if (S_ISREG(status.st_mode)) {
                QFile file(full);
                what = QStringLiteral("file ") + (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
            } else if (S_ISDIR(status.st_mode))
                what = QStringLiteral("folder");
            else if (S_ISFIFO(status.st_mode))
                what = QStringLiteral("pipe");
            else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
                what = QStringLiteral("device");
            else if (S_ISSOCK(status.st_mode))
                what = QStringLiteral("socket");
        }
        entries << name + QStringLiteral(": ") + what;
    }
    return entries;
}

// Puts a named pipe, a socket, a device (a copy of /dev/null) or a folder at
// `path`; false when this system does not let the test make it.
bool makeNode(const QString& kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("folder"))
        return ::mkdir(name.constData(), 0700) == 0;
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("device"))
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (kind == QLatin1String("socket")) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    return false;
}

// Something a test does right after the program's first look (stat) at one
// path: the moment in which something else can take a file's place.
struct AfterFirstLook {
    QByteArray path;
    std::function<void()> act;
};

AfterFirstLook& afterFirstLook()
{
    static AfterFirstLook hook;
    return hook;
}

// Right after the program's first look at `place`, moves `node` over it.
void moveOverAfterFirstLook(const QString& node, const QString& place)
{
    afterFirstLook() = {QFile::encodeName(place), [node, place] {
                            ::rename(QFile::encodeName(node).constData(), QFile::encodeName(place).constData());
                        }};
}

} // namespace

// Every stat() of this binary, the program's own included, passes here on its
// way to the C library's.
extern "C" int stat(const char* path, struct stat* status) noexcept
{
    using Stat = int (*)(const char*, struct stat*);
    static const auto real = reinterpret_cast<Stat>(::dlsym(RTLD_NEXT, "stat"));
    const int result = real(path, status);
    AfterFirstLook& hook = afterFirstLook();
    if (hook.act && hook.path == path)
        std::exchange(hook.act, nullptr)();
    return result;
}

namespace {

// Puts `kind` (as makeNode takes it, or "link to " one of them) in the
// preferences file's place.
bool putInTheFilesPlace(const TestServices& services, const QString& kind)
{
    const QString item = services.preferencesFile();
    if (!kind.startsWith(QLatin1String("link to ")))
        return makeNode(kind, item);
    const QString target = services.preferencesFolder() + QStringLiteral("/target");
    return makeNode(kind.mid(8), target) && QFile::link(target, item);
}

// What a helper mode of this binary saves with: `desktop`, the test's
// identity, `folder` as the preferences folder, and an application object.
void startHelper(RecordingDesktop& desktop, const QString& folder)
{
    platform::Services& s = platform::services();
    s.desktop = &desktop;
    s.identity = {QStringLiteral("wordscout"), 1, 0, QStringLiteral("WdSc")};
    s.preferencesFolder = [folder] { return std::optional<QString>(folder); };
    App::registerInstance(new App);
}

// Helper mode of this binary: saves the preferences into `folder` over and
// over, each time with all five integers set to the round number and the
// update flag on in odd rounds, until it is killed.
int keepSaving(const QString& folder)
{
    RecordingDesktop desktop;
    startHelper(desktop, folder);
    for (int32_t round = 1;; ++round) {
        setValues(round, round, round, round, round, round % 2 == 1);
        PM::savePreferences();
        if (!desktop.messages.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(desktop.messages.join(QLatin1Char('\n'))));
            return 2;
        }
        if (round == 1) {
            std::fputs("saving\n", stdout);
            std::fflush(stdout);
        }
    }
}

// Helper mode of this binary: saves the preferences once into `folder` with
// files limited to `limit` bytes, the limit's signal ignored as a shell's
// "ulimit -f" leaves it, and prints each message shown, one a line.
int saveUnderSizeLimit(const QString& folder, rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit size {};
    if (::getrlimit(RLIMIT_FSIZE, &size) != 0)
        return 3;
    size.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
        return 3;
    RecordingDesktop desktop;
    startHelper(desktop, folder);
    setValues(11, 22, 333, 444, 5, true);
    PM::savePreferences();
    for (const QString& message : std::as_const(desktop.messages))
        std::printf("%s\n", qPrintable(message));
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestPreferencesValues : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        services_ = std::make_unique<TestServices>();
        App::registerInstance(new App);
    }
    void cleanup() { services_.reset(); }

    void firstLaunchTakesDefaultsSilently();
    void loadsStoredValues_data();
    void loadsStoredValues();
    void savesEightLinesInOrder_data();
    void savesEightLinesInOrder();
    void savedValuesReadBack_data();
    void savedValuesReadBack();
    void nextSaveDropsForeignLines();
    void noFolderAtLaunchAndAtQuit();
    void saveFailuresShowOneMessage_data();
    void saveFailuresShowOneMessage();
    void resetDeletesTheFileSilently_data();
    void resetDeletesTheFileSilently();
    void resetFollowsTheSavesRule_data();
    void resetFollowsTheSavesRule();
    void creatorCodeIsStoredOnTheFile();
    void killedSaveLeavesOldOrNewFileWhole();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void onlyARegularFileIsReadAtLaunch_data();
    void onlyARegularFileIsReadAtLaunch();
    void onlyARegularFileIsReplaced_data();
    void onlyARegularFileIsReplaced();
    void aPipeTakingTheFilesPlaceIsNotRead_data();
    void aPipeTakingTheFilesPlaceIsNotRead();
    void aPipeTakingTheFilesPlaceDuringTheSaveStays();
    void savingThroughALinkRewritesItsTarget();

private:
    std::unique_ptr<TestServices> services_;
};

void TestPreferencesValues::firstLaunchTakesDefaultsSilently()
{
    QVERIFY(!QFile::exists(services_->preferencesFile()));

    loadAsAtNextLaunch();

    QCOMPARE(PM::mainWindowLeft_, -1);
    QCOMPARE(PM::mainWindowTop_, -1);
    QCOMPARE(PM::mainWindowWidth_, -1);
    QCOMPARE(PM::mainWindowHeight_, -1);
    QCOMPARE(PM::languagePopupMenuIndex_, -1);
    QCOMPARE(PM::checkForUpdate_, false);
    QCOMPARE(services_->desktop.calls, QStringList());
    QVERIFY(!QFile::exists(services_->preferencesFile()));
}

void TestPreferencesValues::loadsStoredValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("integers"); // left, top, width, height, language row
    QTest::addColumn<bool>("checkForUpdate");

    const QByteArray full = "APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 1.0\n"
                            "MAINWINDOWLEFT = 10\nMAINWINDOWTOP = 20\nMAINWINDOWWIDTH = 300\n"
                            "MAINWINDOWHEIGHT = 400\nLANGUAGEPOPUPMENUINDEX = 5\nCHECKFORUPDATE = True\n";
    QTest::newRow("every key") << full << QList<int>{10, 20, 300, 400, 5} << true;
    QTest::newRow("empty width")
        << QByteArray(full).replace("MAINWINDOWWIDTH = 300", "MAINWINDOWWIDTH = ")
        << QList<int>{10, 20, -1, 400, 5} << true;
    QTest::newRow("missing keys") << QByteArray("MAINWINDOWTOP = 0\nLANGUAGEPOPUPMENUINDEX = 0\n")
                                  << QList<int>{-1, 0, -1, -1, 0} << false;
    QTest::newRow("negative and off-screen taken as they are")
        << QByteArray("MAINWINDOWLEFT = -50\nMAINWINDOWTOP = 99999\n") << QList<int>{-50, 99999, -1, -1, -1} << false;
    QTest::newRow("CHECKFORUPDATE = 1") << QByteArray("CHECKFORUPDATE = 1\n") << QList<int>{-1, -1, -1, -1, -1} << false;
    QTest::newRow("CHECKFORUPDATE = False") << QByteArray("CHECKFORUPDATE = False\n") << QList<int>{-1, -1, -1, -1, -1} << false;
    QTest::newRow("CHECKFORUPDATE empty") << QByteArray("CHECKFORUPDATE = \n") << QList<int>{-1, -1, -1, -1, -1} << false;
    QTest::newRow("comments and other keys")
        << QByteArray("# MAINWINDOWLEFT = 1\nAPPLICATIONNAME = other\nOTHER = 3\nMAINWINDOWLEFT = 7\n"
                      "#CHECKFORUPDATE = True\n")
        << QList<int>{7, -1, -1, -1, -1} << false;
}

void TestPreferencesValues::loadsStoredValues()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, integers);
    QFETCH(bool, checkForUpdate);
    services_->writePreferencesFile(content);

    loadAsAtNextLaunch();

    QCOMPARE(loadedIntegers(), integers);
    QCOMPARE(PM::checkForUpdate_, checkForUpdate);
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestPreferencesValues::savesEightLinesInOrder_data()
{
    QTest::addColumn<bool>("checkForUpdate");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("update on") << true
                               << QByteArray("APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 1.0\n"
                                             "MAINWINDOWLEFT = 12\nMAINWINDOWTOP = -1\nMAINWINDOWWIDTH = 640\n"
                                             "MAINWINDOWHEIGHT = 0\nLANGUAGEPOPUPMENUINDEX = 37\nCHECKFORUPDATE = True\n");
    QTest::newRow("update off") << false
                                << QByteArray("APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 1.0\n"
                                              "MAINWINDOWLEFT = 12\nMAINWINDOWTOP = -1\nMAINWINDOWWIDTH = 640\n"
                                              "MAINWINDOWHEIGHT = 0\nLANGUAGEPOPUPMENUINDEX = 37\nCHECKFORUPDATE = False\n");
}

void TestPreferencesValues::savesEightLinesInOrder()
{
    QFETCH(bool, checkForUpdate);
    QFETCH(QByteArray, expected);
    setValues(12, -1, 640, 0, 37, checkForUpdate);

    PM::savePreferences();

    QCOMPARE(services_->readPreferencesFile(), expected);
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestPreferencesValues::savedValuesReadBack_data()
{
    QTest::addColumn<QList<int>>("integers");
    QTest::addColumn<bool>("checkForUpdate");

    QTest::newRow("all unset") << QList<int>{-1, -1, -1, -1, -1} << false;
    QTest::newRow("typical") << QList<int>{100, 80, 420, 260, 55} << true;
    QTest::newRow("zeros") << QList<int>{0, 0, 0, 0, 0} << false;
    QTest::newRow("extremes") << QList<int>{-2147483647 - 1, 2147483647, -2, 1, 212} << true;
}

void TestPreferencesValues::savedValuesReadBack()
{
    QFETCH(QList<int>, integers);
    QFETCH(bool, checkForUpdate);
    setValues(integers[0], integers[1], integers[2], integers[3], integers[4], checkForUpdate);

    PM::savePreferences();
    loadAsAtNextLaunch();

    QCOMPARE(loadedIntegers(), integers);
    QCOMPARE(PM::checkForUpdate_, checkForUpdate);
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestPreferencesValues::nextSaveDropsForeignLines()
{
    services_->writePreferencesFile("# written by hand\n\nAPPLICATIONNAME = oldname\nAPPLICATIONVERSION = 0.9\n"
                                    "EXTRA = 1\nMAINWINDOWLEFT = 3\nno separator here\n");
    loadAsAtNextLaunch();

    PM::savePreferences();

    QCOMPARE(services_->readPreferencesFile(),
             QByteArray("APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 1.0\nMAINWINDOWLEFT = 3\n"
                        "MAINWINDOWTOP = -1\nMAINWINDOWWIDTH = -1\nMAINWINDOWHEIGHT = -1\n"
                        "LANGUAGEPOPUPMENUINDEX = -1\nCHECKFORUPDATE = False\n"));
}

void TestPreferencesValues::noFolderAtLaunchAndAtQuit()
{
    services_->writePreferencesFile("MAINWINDOWLEFT = 3\n");
    services_->setPreferencesFolderMissing(true);

    loadAsAtNextLaunch();
    QCOMPARE(services_->desktop.calls, messageCalls(kNoFolderMessage));
    QCOMPARE(PM::mainWindowLeft_, -1);
    QCOMPARE(PM::checkForUpdate_, false);

    PM::mainWindowLeft_ = 50;
    PM::savePreferences();
    QCOMPARE(services_->desktop.messages, QStringList({kNoFolderMessage, kNoFolderMessage}));
    QCOMPARE(services_->readPreferencesFile(), QByteArray("MAINWINDOWLEFT = 3\n"));

    // Not even a reset touches anything then.
    PM::resetPreferences_ = true;
    PM::savePreferences();
    QCOMPARE(services_->desktop.messages.size(), 3);
    QVERIFY(QFile::exists(services_->preferencesFile()));
}

void TestPreferencesValues::saveFailuresShowOneMessage_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");

    QTest::newRow("no preferences folder") << "no folder" << kNoFolderMessage;
    QTest::newRow("application without a name") << "name:" << kNoFileMessage;
    QTest::newRow("name that is a path") << "name:sub/wordscout" << kNoFileMessage;
    QTest::newRow("name that is the parent folder") << "name:.." << kNoFileMessage;
    QTest::newRow("item is a folder") << "item is a folder" << kNotCreatedMessage;
    QTest::newRow("folder gone since launch") << "folder gone" << kNotCreatedMessage;
}

void TestPreferencesValues::saveFailuresShowOneMessage()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    const QString folder = services_->preferencesFolder();
    if (situation == QLatin1String("no folder")) {
        services_->setPreferencesFolderMissing(true);
    } else if (situation.startsWith(QLatin1String("name:"))) {
        platform::services().identity.name = situation.mid(5);
    } else if (situation == QLatin1String("item is a folder")) {
        // Root may write anywhere, so an unwritable item is made this way.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("wordscout")));
    } else if (situation == QLatin1String("folder gone")) {
        platform::services().preferencesFolder = [folder] {
            return std::optional<QString>(folder + QStringLiteral("/gone"));
        };
    }
    QDir(folder).mkdir(QStringLiteral("sub"));
    const QStringList before = folderEntries(folder);
    setValues(1, 2, 3, 4, 5, true);

    PM::savePreferences();

    QCOMPARE(services_->desktop.calls, messageCalls(message));
    QCOMPARE(folderEntries(folder), before);
    QCOMPARE(folderEntries(folder + QStringLiteral("/sub")), QStringList());
}

void TestPreferencesValues::resetDeletesTheFileSilently_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("file exists") << true;
    QTest::newRow("no file") << false;
}

void TestPreferencesValues::resetDeletesTheFileSilently()
{
    QFETCH(bool, fileExists);
    if (fileExists) {
        setValues(10, 20, 30, 40, 5, true);
        PM::savePreferences();
        QVERIFY(QFile::exists(services_->preferencesFile()));
    }
    PM::resetPreferences_ = true;

    PM::savePreferences();

    QVERIFY(!QFile::exists(services_->preferencesFile()));
    QCOMPARE(folderEntries(services_->preferencesFolder()), QStringList());
    QCOMPARE(services_->desktop.calls, QStringList());

    // The next launch starts from the defaults, without a message.
    loadAsAtNextLaunch();
    QCOMPARE(PM::mainWindowLeft_, -1);
    QCOMPARE(PM::checkForUpdate_, false);
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestPreferencesValues::resetFollowsTheSavesRule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("afterReset");
    QTest::addColumn<QStringList>("afterNextSave"); // "" when the save is refused
    QTest::newRow("plain file") << "file" << QStringList() << QStringList{"wordscout: saved"};
    QTest::newRow("link to a file") << "link to file" << QStringList{"wordscout: link to target"}
                                    << QStringList{"target: saved", "wordscout: link to target"};
    QTest::newRow("link to a link to a file")
        << "link to link to file" << QStringList{"middle: link to target", "wordscout: link to middle"}
        << QStringList{"middle: link to target", "target: saved", "wordscout: link to middle"};
    QTest::newRow("link to nothing") << "link to nothing" << QStringList{"wordscout: link to target"}
                                     << QStringList{"target: saved", "wordscout: link to target"};
    QTest::newRow("named pipe") << "pipe" << QStringList{"wordscout: pipe"} << QStringList();
    QTest::newRow("link to a named pipe") << "link to pipe" << QStringList{"target: pipe", "wordscout: link to target"}
                                          << QStringList();
    QTest::newRow("folder") << "folder" << QStringList{"wordscout: folder"} << QStringList();
}

// A reset removes what a save would replace: the regular file, reached
// through links, and nothing else; a link stays, so the next save writes the
// file through it again.
void TestPreferencesValues::resetFollowsTheSavesRule()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, afterReset);
    QFETCH(QStringList, afterNextSave);
    const QString folder = services_->preferencesFolder();
    const QString target = folder + QStringLiteral("/target");
    const auto writeFile = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("MAINWINDOWLEFT = 7\n") > 0;
    };
    bool made = false;
    if (kind == QLatin1String("file"))
        made = writeFile(services_->preferencesFile());
    else if (kind == QLatin1String("link to file"))
        made = writeFile(target) && QFile::link(QStringLiteral("target"), services_->preferencesFile());
    else if (kind == QLatin1String("link to link to file"))
        made = writeFile(target) && QFile::link(QStringLiteral("target"), folder + QStringLiteral("/middle"))
            && QFile::link(QStringLiteral("middle"), services_->preferencesFile());
    else if (kind == QLatin1String("link to nothing"))
        made = QFile::link(QStringLiteral("target"), services_->preferencesFile());
    else
        made = putInTheFilesPlace(*services_, kind);
    if (!made)
        QSKIP(qPrintable(QStringLiteral("cannot make a %1 here: %2").arg(kind, QString::fromLocal8Bit(std::strerror(errno)))));
    // Links read as their target's name within the folder.
    const auto entries = [&] {
        QStringList shown = folderEntries(folder);
        shown.replaceInStrings(QRegularExpression(QStringLiteral("link to .*/")), QStringLiteral("link to "));
        shown.replaceInStrings(QRegularExpression(QStringLiteral("^(\\w+): file APPLICATIONNAME = .*"),
                                                  QRegularExpression::DotMatchesEverythingOption),
                               QStringLiteral("\\1: saved"));
        return shown;
    };
    PM::resetPreferences_ = true;

    PM::savePreferences();

    QCOMPARE(entries(), afterReset);
    QCOMPARE(services_->desktop.calls, QStringList());

    // The next run saves as usual, through the link that stayed.
    PM::resetPreferences_ = false;
    loadAsAtNextLaunch();
    QCOMPARE(PM::mainWindowLeft_, -1);
    PM::savePreferences();
    QCOMPARE(entries(), afterNextSave.isEmpty() ? afterReset : afterNextSave);
    QCOMPARE(services_->desktop.calls, afterNextSave.isEmpty() ? messageCalls(kNotCreatedMessage) : QStringList());
}

void TestPreferencesValues::creatorCodeIsStoredOnTheFile()
{
    const QByteArray probe = QFile::encodeName(services_->preferencesFolder() + QStringLiteral("/probe"));
    QFile(QFile::decodeName(probe)).open(QIODevice::WriteOnly);
    if (::setxattr(probe.constData(), "user.probe", "x", 1, 0) != 0 && errno == ENOTSUP)
        QSKIP("the file system of the temporary folder takes no user attributes");
    platform::services().identity.creatorCode = QStringLiteral("Xy12");
    // The code belongs on the file that replaces an old one, too.
    services_->writePreferencesFile("old = file\n");

    PM::savePreferences();

    char stored[16] = {};
    const ssize_t size = ::getxattr(QFile::encodeName(services_->preferencesFile()).constData(), "user.creator", stored,
                                    sizeof stored);
    QCOMPARE(QByteArray(stored, int(qMax<ssize_t>(size, 0))), QByteArray("Xy12"));
}

// The writer is this binary in its keep-saving mode, killed with SIGKILL at
// a random moment; each time the file must be one whole save, old or new.
void TestPreferencesValues::killedSaveLeavesOldOrNewFileWhole()
{
    setValues(0, 0, 0, 0, 0, false);
    PM::savePreferences();
    const QRegularExpression whole(QStringLiteral(
        "\\AAPPLICATIONNAME = wordscout\\nAPPLICATIONVERSION = 1\\.0\\nMAINWINDOWLEFT = (\\d+)\\n"
        "MAINWINDOWTOP = \\1\\nMAINWINDOWWIDTH = \\1\\nMAINWINDOWHEIGHT = \\1\\nLANGUAGEPOPUPMENUINDEX = \\1\\n"
        "CHECKFORUPDATE = (True|False)\\n\\z"));
    QRandomGenerator random(1234);
    int newerFiles = 0;
    int previous = 0;

    for (int round = 0; round < 60; ++round) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kKeepSavingMode), services_->preferencesFolder()});
        QVERIFY(writer.waitForStarted());
        QVERIFY2(writer.waitForReadyRead(20000), "the writer never started saving");
        QThread::usleep(random.bounded(20000));
        writer.kill();
        QVERIFY(writer.waitForFinished(20000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QByteArray content = services_->readPreferencesFile();
        const QRegularExpressionMatch match = whole.match(QString::fromUtf8(content));
        QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("round %1 left: %2").arg(round).arg(QString::fromUtf8(content))));
        const int saved = match.captured(1).toInt();
        QCOMPARE(match.captured(2), saved % 2 == 1 ? QStringLiteral("True") : QStringLiteral("False"));
        if (saved != previous)
            ++newerFiles;
        previous = saved;
    }
    // The writer got as far as replacing the file, so the kills did land
    // among saves rather than before them.
    QVERIFY(newerFiles > 0);
}

void TestPreferencesValues::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("old"); // empty: no file before the save
    QTest::addColumn<int>("limit");       // the largest file the writer may make

    const QByteArray old = "APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 0.9\nMAINWINDOWLEFT = 7\n"
                           "MAINWINDOWTOP = 8\nMAINWINDOWWIDTH = 900\nMAINWINDOWHEIGHT = 600\n"
                           "LANGUAGEPOPUPMENUINDEX = 2\nCHECKFORUPDATE = False\n";
    QTest::newRow("nothing can be written") << old << 0;
    QTest::newRow("half the file can be written") << old << 100;
    QTest::newRow("no file before") << QByteArray() << 0;
}

// A full disk and a file-size limit both fail the writes; the save must not
// pass an empty or cut file for the old one.
void TestPreferencesValues::failedWriteKeepsTheOldFile()
{
    QFETCH(QByteArray, old);
    QFETCH(int, limit);
    if (!old.isEmpty())
        services_->writePreferencesFile(old);
    const QStringList before = folderEntries(services_->preferencesFolder());

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSaveUnderSizeLimitMode),
                                                           services_->preferencesFolder(), QString::number(limit)});
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);

    QCOMPARE(QString::fromUtf8(writer.readAllStandardOutput()), kNotCreatedMessage + QLatin1Char('\n'));
    QCOMPARE(folderEntries(services_->preferencesFolder()), before);
}

// What may stand in the file's place instead of a file.
void TestPreferencesValues::onlyARegularFileIsReadAtLaunch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("socket") << "socket";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a named pipe") << "link to pipe";
    QTest::newRow("link to a device") << "link to device";
    QTest::newRow("link to a folder") << "link to folder";
}

// Whatever stands in the file's place, the launch goes on at once with the
// defaults.
void TestPreferencesValues::onlyARegularFileIsReadAtLaunch()
{
    QFETCH(QString, kind);
    if (!putInTheFilesPlace(*services_, kind))
        QSKIP(qPrintable(QStringLiteral("cannot make a %1 here: %2").arg(kind, QString::fromLocal8Bit(std::strerror(errno)))));

    // Should the launch wait on the pipe, a writer comes after a long while
    // with a line and goes, so that the test fails instead of hanging.
    std::atomic<bool> released = false;
    std::atomic<bool> done = false;
    std::thread release;
    if (kind.endsWith(QLatin1String("pipe"))) {
        release = std::thread([&] {
            for (int i = 0; i < 200 && !done; ++i)
                QThread::msleep(100);
            if (done)
                return;
            released = true;
            const int writer = ::open(QFile::encodeName(services_->preferencesFile()).constData(), O_RDWR | O_NONBLOCK);
            const char line[] = "MAINWINDOWLEFT = 5\n";
            if (writer >= 0 && ::write(writer, line, sizeof line - 1) >= 0)
                QThread::msleep(500);
            if (writer >= 0)
                ::close(writer);
        });
    }

    // Opening a pipe or a device can act even when nothing is read.
    FileEvents opened(services_->preferencesFile(), IN_OPEN);
    QVERIFY(opened.watching());

    loadAsAtNextLaunch();
    done = true;
    if (release.joinable())
        release.join();

    QVERIFY2(!released, "the launch waited on the pipe");
    QCOMPARE(opened.names(), QStringList());
    QCOMPARE(loadedIntegers(), (QList<int>{-1, -1, -1, -1, -1}));
    QCOMPARE(services_->desktop.calls, QStringList());
}

void TestPreferencesValues::onlyARegularFileIsReplaced_data()
{
    onlyARegularFileIsReadAtLaunch_data();
}

// At quit, something other than a file (or a link to one) in the file's
// place is left as it is, and the user is told.
void TestPreferencesValues::onlyARegularFileIsReplaced()
{
    QFETCH(QString, kind);
    if (!putInTheFilesPlace(*services_, kind))
        QSKIP(qPrintable(QStringLiteral("cannot make a %1 here: %2").arg(kind, QString::fromLocal8Bit(std::strerror(errno)))));
    const QStringList before = folderEntries(services_->preferencesFolder());
    setValues(1, 2, 3, 4, 5, true);

    PM::savePreferences();

    QCOMPARE(folderEntries(services_->preferencesFolder()), before);
    QCOMPARE(services_->desktop.calls, messageCalls(kNotCreatedMessage));
}

// Who holds the pipe that takes the file's place.
void TestPreferencesValues::aPipeTakingTheFilesPlaceIsNotRead_data()
{
    QTest::addColumn<bool>("writerHolds");
    QTest::newRow("a writer holding it, a line waiting") << true;
    QTest::newRow("no writer") << false;
}

// A pipe that takes the file's place just after the launch looked at it is
// neither read nor waited on: opening a pipe with no writer for reading waits
// for one.
void TestPreferencesValues::aPipeTakingTheFilesPlaceIsNotRead()
{
    QFETCH(bool, writerHolds);
    services_->writePreferencesFile("MAINWINDOWLEFT = 4\n");
    const QString pipe = services_->preferencesFolder() + QStringLiteral("/pipe");
    QVERIFY(makeNode(QStringLiteral("pipe"), pipe));
    int writer = -1;
    if (writerHolds) {
        writer = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(writer >= 0);
        const char line[] = "MAINWINDOWLEFT = 5\n";
        QCOMPARE(::write(writer, line, sizeof line - 1), ssize_t(sizeof line - 1));
    }
    FileEvents read(pipe, IN_ACCESS);
    QVERIFY(read.watching());
    // Without a writer, one that does not wait tries every 50 ms: it can open
    // the pipe only while a reader is on it (or waits on it), and its coming
    // lets a waiting reader go on, so that the test fails instead of hanging.
    std::atomic<bool> done = false;
    std::atomic<bool> waited = false;
    std::thread lateWriter;
    if (!writerHolds) {
        const QByteArray place = QFile::encodeName(services_->preferencesFile());
        lateWriter = std::thread([&done, &waited, place] {
            while (!done) {
                QThread::msleep(50);
                struct stat status {};
                if (::lstat(place.constData(), &status) != 0 || !S_ISFIFO(status.st_mode))
                    continue;
                const int late = ::open(place.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (late >= 0) {
                    waited = true;
                    ::close(late);
                    return;
                }
            }
        });
    }
    moveOverAfterFirstLook(pipe, services_->preferencesFile());

    loadAsAtNextLaunch();
    done = true;
    if (lateWriter.joinable())
        lateWriter.join();
    if (writer >= 0)
        ::close(writer);

    QVERIFY2(!afterFirstLook().act, "the launch never looked at the file");
    QVERIFY2(!waited, "the launch waited on the pipe for a writer");
    QCOMPARE(read.names(), QStringList());
    QCOMPARE(loadedIntegers(), (QList<int>{-1, -1, -1, -1, -1}));
}

// A pipe that takes the file's place while the save writes stays, and the
// user is told.
void TestPreferencesValues::aPipeTakingTheFilesPlaceDuringTheSaveStays()
{
    services_->writePreferencesFile("MAINWINDOWLEFT = 4\n");
    const QString pipe = services_->preferencesFolder() + QStringLiteral("/pipe");
    QVERIFY(makeNode(QStringLiteral("pipe"), pipe));
    moveOverAfterFirstLook(pipe, services_->preferencesFile());
    setValues(1, 2, 3, 4, 5, true);

    PM::savePreferences();

    QVERIFY2(!afterFirstLook().act, "the save never looked at the file");
    QCOMPARE(folderEntries(services_->preferencesFolder()), QStringList({"wordscout: pipe"}));
    QCOMPARE(services_->desktop.calls, messageCalls(kNotCreatedMessage));
}

// People keep their settings files as links: the link stays, its target
// gets the new content.
void TestPreferencesValues::savingThroughALinkRewritesItsTarget()
{
    const QString folder = services_->preferencesFolder();
    QVERIFY(QDir(folder).mkdir(QStringLiteral("kept")));
    const QString target = folder + QStringLiteral("/kept/settings");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("MAINWINDOWLEFT = 7\n");
    old.close();
    QVERIFY(QFile::link(QStringLiteral("kept/settings"), services_->preferencesFile()));
    loadAsAtNextLaunch();
    QCOMPARE(PM::mainWindowLeft_, 7);
    PM::mainWindowLeft_ = 12;

    PM::savePreferences();

    QCOMPARE(QFile::symLinkTarget(services_->preferencesFile()), target);
    QVERIFY(services_->readPreferencesFile().contains("\nMAINWINDOWLEFT = 12\n"));
    QCOMPARE(folderEntries(folder + QStringLiteral("/kept")).size(), 1);
    QCOMPARE(services_->desktop.calls, QStringList());
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], kSaveUnderSizeLimitMode) == 0) {
        QCoreApplication application(argc, argv);
        return saveUnderSizeLimit(QFile::decodeName(argv[2]), rlim_t(QByteArray(argv[3]).toULongLong()));
    }
    if (argc == 3 && qstrcmp(argv[1], kKeepSavingMode) == 0) {
        QCoreApplication application(argc, argv);
        return keepSaving(QFile::decodeName(argv[2]));
    }
    QCoreApplication application(argc, argv);
    TestPreferencesValues test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_preferences_values.moc"
