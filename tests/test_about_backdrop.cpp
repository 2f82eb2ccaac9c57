// The About window's backdrop picture: kept once loaded, tried again while
// it cannot be. The picture is kept for the whole run, so this suite stands
// alone and tells its story in order.

#include "doubles/TestServices.h"

#include "platform/ModeTimer.h"
#include "platform/Services.h"
#include "platform/SingleInstance.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/Startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

AboutWindow* chooseAbout()
{
    App::instance()->handleMenuItem(QStringLiteral("AppleAbout"));
    return platform::SingleInstance<AboutWindow>::existing();
}

QString shippedPicture()
{
    return QDir(qEnvironmentVariable("WORDSCOUT_SOURCE_DIR")).filePath(QStringLiteral("resources/AboutWindowMetalPicture.png"));
}

} // namespace

class AboutBackdropTest : public QObject {
    Q_OBJECT

private slots:
    void missingPictureIsTriedAgainThenKept()
    {
        TestServices services;
        Startup();
        QTemporaryDir resources;
        platform::services().resourcesFolder = resources.path();
        const QString picture = resources.filePath(QStringLiteral("AboutWindowMetalPicture.png"));

        // No file: no backdrop, and the window still fades.
        AboutWindow* first = chooseAbout();
        QVERIFY(first->backdrop().isNull());
        QCOMPARE(first->FadeInTimer()->mode(), platform::ModeTimer::Mode::Multiple);
        first->FadeInTimer_Action(first->FadeInTimer());
        QCOMPARE(services.transparencies, (QList<int>{255, 255}));
        first->close();

        // A file that is no picture is no backdrop either.
        {
            QFile junk(picture);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("not a picture");
        }
        AboutWindow* second = chooseAbout();
        QVERIFY(second->backdrop().isNull());
        second->close();

        // The next window finds the picture and draws it.
        QVERIFY(QFile::remove(picture));
        QVERIFY(QFile::copy(shippedPicture(), picture));
        AboutWindow* third = chooseAbout();
        QCOMPARE(third->backdrop().size(), QSize(300, 100));
        const QImage drawn = third->grab().toImage();
        QCOMPARE(drawn.pixelColor(150, 95), third->backdrop().pixelColor(150, 95));
        third->close();

        // Once loaded it stays for the run, file or no file.
        QVERIFY(QFile::remove(picture));
        AboutWindow* fourth = chooseAbout();
        QCOMPARE(fourth->backdrop().size(), QSize(300, 100));
    }
};

QTEST_MAIN(AboutBackdropTest)
#include "test_about_backdrop.moc"
