// The catalogs: complete for every key the program asks for, compiled into
// the resources folder, chosen by the user's locale, and English where a
// catalog has no text.
#include "doubles/Environment.h"
#include "doubles/MenuTexts.h"
#include "doubles/TestServices.h"

#include "platform/Folders.h"
#include "platform/Localization.h"
#include "platform/SingleInstance.h"
#include "platform/Translations.h"
#include "shell/CheckForUpdateContainerControl.h"
#include "shell/CommonMenuModule.h"
#include "shell/Menu.h"
#include "shell/PreferencesWindow.h"
#include "shell/ResetPreferencesContainerControl.h"

#include <QCheckBox>
#include <QPushButton>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message of a .ts catalog, keyed by its id; unfinished also covers the vanished and obsolete
// types, so any of them counts as having no usable text.
struct CatalogEntry {
    QString source;
    QString translation;
    bool unfinished = false;
};

QString sourceDir()
{
    // The source tree is located through the environment, so the test can read both the .ts
    // catalogs and the program's code.
    return qEnvironmentVariable("WORDSCOUT_SOURCE_DIR");
}

QString translationsFolder()
{
    // Compiled .qm files are read from the program's resources folder, not from the source tree,
    // so a catalog that was never compiled or installed fails.
    return platform::programResourcesFolder() + "/translations";
}

// Walks only start elements: each message's id becomes the key, and the source and translation
// read after it fill that entry.
QHash<QString, CatalogEntry> readCatalog(const QString& path)
{
    QHash<QString, CatalogEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message")) {
            id = xml.attributes().value("id").toString();
        } else if (xml.name() == QLatin1String("source")) {
            // readElementText consumes up to the end tag, so the loop resumes after the element
            // just read.
            entries[id].source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value("type").toString();
            entries[id].unfinished = type == QLatin1String("unfinished") || type == QLatin1String("vanished")
                || type == QLatin1String("obsolete");
            entries[id].translation = xml.readElementText();
        }
    }
    // Partial results are discarded on malformed XML, so both an unreadable and a broken file come
    // back empty and fail the caller's isEmpty check.
    return xml.hasError() ? QHash<QString, CatalogEntry>() : entries;
}

// Every key the program's code asks the catalogs for.
QStringList keysInCode()
{
    // Captures the first string-literal argument of each localizedString call; a key that is not
    // written as a literal is not found.
    static const QRegularExpression call(QStringLiteral("localizedString\\(\\s*\"([^\"]+)\""));
    QStringList keys;
    for (const char* folder : {"platform", "shell", "lookup"}) {
        QDirIterator it(sourceDir() + '/' + folder, {"*.cpp", "*.h"}, QDir::Files);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = call.globalMatch(text); match.hasNext();) {
                const QString key = match.next().captured(1);
                // Keeps the first occurrence only, so each key is checked once and in the order it
                // was met.
                if (!keys.contains(key))
                    keys << key;
            }
        }
    }
    return keys;
}

// The access key of each text, in order; "?" where a text marks none.
QString accessKeys(const QStringList& texts)
{
    QString keys;
    for (const QString& text : texts) {
        const QChar key = accessKeyOf(text);
        // A missing key becomes '?' so the string keeps one position per text and the failure
        // message shows which text lacks one.
        keys += key.isNull() ? QChar(u'?') : key;
    }
    return keys;
}

// True when every text has its access key and no two share a letter.
bool distinctKeys(const QString& keys)
{
    // For example "EHE" has three characters but a set of two, and "E?" contains the marker; both
    // give false.
    return !keys.contains(u'?') && QSet<QChar>(keys.begin(), keys.end()).size() == keys.size();
}

// These are the four variables whose precedence the locale rows below check, from LANGUAGE down to
// LANG.
void setLocale(const QByteArray& language, const QByteArray& all, const QByteArray& messages, const QByteArray& lang)
{
    setEnvironment("LANGUAGE", language);
    setEnvironment("LC_ALL", all);
    setEnvironment("LC_MESSAGES", messages);
    setEnvironment("LANG", lang);
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function: it clears the locale, reinstalls the catalogs
    // for that empty locale and resets program state, so no test inherits another's language.
    void cleanup()
    {
        setLocale({}, {}, {}, {});
        platform::installTranslations(translationsFolder());
        resetProgramState();
    }

    void catalogsTranslateEveryKey_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("French") << "fr";
        QTest::newRow("German") << "de";
    }

    void catalogsTranslateEveryKey()
    {
        QFETCH(QString, language);
        const QStringList keys = keysInCode();
        // Two known keys prove that the scan found the code; with a wrong source folder the list
        // would be empty and the loop below would pass without checking anything.
        QVERIFY(keys.contains("CommonMenuModule.EditText"));
        QVERIFY(keys.contains("MainWindow.SuggestionsListBoxHeadingMessage"));

        const QHash<QString, CatalogEntry> catalog
            = readCatalog(sourceDir() + "/resources/translations/wordscout_" + language + ".ts");
        QVERIFY(!catalog.isEmpty());
        QTranslator compiled;
        QVERIFY(compiled.load(translationsFolder() + "/wordscout_" + language + ".qm"));

        for (const QString& key : keys) {
            QVERIFY2(catalog.contains(key), qPrintable(key));
            const CatalogEntry& entry = catalog[key];
            // A key that is missing, empty or marked unfinished fails, and the key is named in the
            // message.
            QVERIFY2(!entry.translation.isEmpty() && !entry.unfinished, qPrintable(key));
            // The placeholder and the line structure survive translation.
            QCOMPARE(entry.translation.count("%APPLICATIONNAME%"), entry.source.count("%APPLICATIONNAME%"));
            // Equal counts of carriage returns keep the same number of lines in a multi-line text.
            QCOMPARE(entry.translation.count('\r'), entry.source.count('\r'));
            // Looks the key up with no context in the compiled catalog, so a .qm that is stale
            // compared with its .ts fails here.
            QCOMPARE(compiled.translate(nullptr, key.toUtf8().constData()), entry.translation);
        }
    }

    void localeChoosesTheCatalog_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("editText");

        QTest::newRow("LANGUAGE=fr") << QByteArray("fr") << QByteArray() << QByteArray() << QByteArray() << "fr"
                                     << "Édition";
        // Territory and codeset are dropped: fr_FR.UTF-8 chooses the fr catalog.
        QTest::newRow("LANG=fr_FR.UTF-8") << QByteArray() << QByteArray() << QByteArray() << QByteArray("fr_FR.UTF-8")
                                          << "fr" << "Édition";
        // The @euro modifier is dropped as well, leaving de.
        QTest::newRow("LANG with a modifier") << QByteArray() << QByteArray() << QByteArray()
                                              << QByteArray("de_DE.UTF-8@euro") << "de" << "Bearbeiten";
        QTest::newRow("LANGUAGE before the locale") << QByteArray("de") << QByteArray() << QByteArray()
                                                    << QByteArray("fr_FR.UTF-8") << "de" << "Bearbeiten";
        QTest::newRow("LC_ALL before LANG") << QByteArray() << QByteArray("de_AT.UTF-8") << QByteArray()
                                            << QByteArray("fr_FR.UTF-8") << "de" << "Bearbeiten";
        QTest::newRow("LC_MESSAGES before LANG") << QByteArray() << QByteArray() << QByteArray("fr_CA.UTF-8")
                                                 << QByteArray("de_DE.UTF-8") << "fr" << "Édition";
        // pt_BR has no catalog, so the search moves on and stops at de without reaching fr.
        QTest::newRow("first language with a catalog") << QByteArray("pt_BR:de:fr") << QByteArray() << QByteArray()
                                                       << QByteArray() << "de" << "Bearbeiten";
        // English comes first and needs no catalog, so the search stops there and fr is not loaded
        // even though it follows and LANG names it.
        QTest::newRow("English before a catalog") << QByteArray("en_GB:fr") << QByteArray() << QByteArray()
                                                  << QByteArray("fr_FR.UTF-8") << "" << "Edit";
        QTest::newRow("C locale") << QByteArray() << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << ""
                                  << "Edit";
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << "" << "Edit";
        QTest::newRow("no catalog for the language") << QByteArray("ja") << QByteArray() << QByteArray()
                                                     << QByteArray("ja_JP.UTF-8") << "" << "Edit";
    }

    void localeChoosesTheCatalog()
    {
        // LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, messages);
        QFETCH(QByteArray, lang);
        QFETCH(QString, loaded);
        QFETCH(QString, editText);

        // Starts from another catalog, to see that it is replaced.
        setLocale("de", {}, {}, {});
        // Starting from German means a row that expects English proves the German catalog was
        // removed, not merely never loaded.
        QCOMPARE(platform::installTranslations(translationsFolder()), QString("de"));

        setLocale(language, all, messages, lang);
        QCOMPARE(platform::installTranslations(translationsFolder()), loaded);
        QCOMPARE(withoutAccessKey(CommonMenuModule::EditText()), editText);
    }

    // A language that names a path must not reach a catalog outside the
    // folder's own "wordscout_<language>.qm" files.
    void languageHoldingASlashLoadsNoFileOfThatPath_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("folder and language") << QByteArray("x/de:fr");
        QTest::newRow("leading slash") << QByteArray("/de:fr");
    }

    // With a naive "wordscout_" + language + ".qm", x/de would reach wordscout_x/de.qm and /de
    // would reach wordscout_/de.qm; both are copies of German placed there, so loading fr instead
    // shows the slashed entry was skipped and the next entry used.
    void languageHoldingASlashLoadsNoFileOfThatPath()
    {
        QFETCH(QByteArray, language);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString german = translationsFolder() + "/wordscout_de.qm";
        for (const char* path : {"wordscout_x", "wordscout_"}) {
            QVERIFY(QDir(folder.path()).mkdir(path));
            QVERIFY(QFile::copy(german, folder.filePath(QString(path) + "/de.qm")));
        }
        // Only French sits directly in the folder under the expected name.
        QVERIFY(QFile::copy(translationsFolder() + "/wordscout_fr.qm", folder.filePath("wordscout_fr.qm")));

        setLocale(language, {}, {}, {});
        QCOMPARE(platform::installTranslations(folder.path()), QString("fr"));
        QCOMPARE(withoutAccessKey(CommonMenuModule::EditText()), QString("Édition"));
    }

    void keyWithoutTranslationShowsItsDefault()
    {
        setLocale("fr", {}, {}, {});
        QCOMPARE(platform::installTranslations(translationsFolder()), QString("fr"));
        QCOMPARE(withoutAccessKey(CommonMenuModule::HelpText()), QString("Aide"));
        // A key found in no catalog falls back to the default passed with it.
        QCOMPARE(platform::localizedString("CommonMenuModule.NotInAnyCatalogText", "Default text"),
                 QString("Default text"));
    }

    void sheetCaptionsFitTheSheet_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("English") << QByteArray("en");
        QTest::newRow("French") << QByteArray("fr");
        QTest::newRow("German") << QByteArray("de");
    }

    void sheetCaptionsFitTheSheet()
    {
        // The sheet is 320 wide and fixed: a longer caption would be cut off.
        QFETCH(QByteArray, language);
        setLocale(language, {}, {}, {});
        platform::installTranslations(translationsFolder());
        CheckForUpdateContainerControl update;
        ResetPreferencesContainerControl reset;
        for (QWidget* container : {static_cast<QWidget*>(&update), static_cast<QWidget*>(&reset)}) {
            // Each container is given a width of 300, and its check box's preferred width must fit
            // within it; the failing caption is printed.
            container->resize(300, 30);
            const QCheckBox* box = container->findChild<QCheckBox*>();
            QVERIFY(box);
            QVERIFY2(box->sizeHint().width() <= container->width(), qPrintable(box->text()));
        }
    }

    void qtsOwnTextsFollowTheCatalog()
    {
        // The message box's buttons and the field's context menu come from Qt.
        setLocale("fr", {}, {}, {});
        QCOMPARE(platform::installTranslations(translationsFolder()), QString("fr"));
        // French for Qt's own context shows that installing the program's catalog also installs
        // Qt's translations, and the English switch below must remove them again.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
        setLocale("en", {}, {}, {});
        QCOMPARE(platform::installTranslations(translationsFolder()), QString());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    }

    void menusHaveAccessKeysInEveryLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("titleKeys");
        // One letter per menu title in menu-bar order: for English, E and H.
        QTest::newRow("English") << QByteArray("en") << "EH";
        QTest::newRow("French") << QByteArray("fr") << "DA";
        QTest::newRow("German") << QByteArray("de") << "BH";
    }

    // Alt+letter opens a menu and a letter chooses an item of the open menu:
    // each needs one letter that no other title, or item of the same menu, has.
    void menusHaveAccessKeysInEveryLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, titleKeys);
        TestServices services;
        setLocale(language, {}, {}, {});
        platform::installTranslations(translationsFolder());
        // The menu bar is a single instance; destroying it makes instance() build new menus with
        // the texts of the language just installed.
        platform::SingleInstance<Menu>::destroy();
        const Menu* bar = Menu::instance();

        QStringList titles;
        for (const QMenu* menu : bar->menus()) {
            titles << menu->title();
            QStringList items;
            for (const QAction* action : menu->actions()) {
                // Separators carry no text and take no access key.
                if (!action->isSeparator())
                    items << action->text();
            }
            const QString keys = accessKeys(items);
            QVERIFY2(distinctKeys(keys), qPrintable(items.join(", ") + ": " + keys));
        }
        QCOMPARE(accessKeys(titles), titleKeys);
    }

    void sheetHasAccessKeysInEveryLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("keys");
        QTest::newRow("English") << QByteArray("en") << "ARO";
        QTest::newRow("French") << QByteArray("fr") << "VRO";
        QTest::newRow("German") << QByteArray("de") << "UEO";
    }

    // The two boxes and OK, in their tab order: each needs a letter of its
    // own on the sheet.
    void sheetHasAccessKeysInEveryLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, keys);
        TestServices services;
        setLocale(language, {}, {}, {});
        platform::installTranslations(translationsFolder());
        // The unique_ptr deletes the sheet when the test ends.
        const std::unique_ptr<PreferencesWindow> sheet(PreferencesWindow::instance());

        const QStringList captions{sheet->MainCheckForUpdateContainerControl()->CheckCheckBox()->text(),
                                   sheet->MainResetPreferencesContainerControl()->ResetCheckBox()->text(),
                                   sheet->OKPushButton()->text()};
        // Distinctness is checked first so a clash prints the captions, then the exact letters are
        // compared.
        QVERIFY2(distinctKeys(accessKeys(captions)), qPrintable(captions.join(", ")));
        QCOMPARE(accessKeys(captions), keys);
    }

    void menusReadInFrench()
    {
        TestServices services;
        // Only LANG is set, the usual way a desktop session gives its locale.
        setLocale({}, {}, {}, "fr_FR.UTF-8");
        QCOMPARE(platform::installTranslations(translationsFolder()), QString("fr"));
        // Rebuilt so the menus are made while French is installed.
        platform::SingleInstance<Menu>::destroy();
        const Menu* bar = Menu::instance();

        QStringList titles;
        for (const QMenu* menu : bar->menus())
            titles << withoutAccessKey(menu->title());
        QCOMPARE(titles, QStringList({"Édition", "Aide"}));
        QStringList help;
        // Unlike the access-key test, separators are kept here, which is why the expected list
        // holds an empty entry.
        for (const QAction* action : bar->Child("Help")->actions())
            help << withoutAccessKey(action->text());
        QCOMPARE(help, QStringList({"Aller sur le site web...", "Nous contacter...", "Lire la documentation...",
                                    "Traduire dans une autre langue...", "", "Quitter", "À propos...",
                                    "Préférences..."}));
        QCOMPARE(withoutAccessKey(bar->item("EditSelectAll")->text()), QString("Tout sélectionner"));
    }
};

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
