// The menu bar: its tree, its commands, the Edit items on the focused field,
// and its life from start-up to the end of the run.
#include "doubles/MenuTexts.h"
#include "doubles/TestServices.h"

#include "lookup/MainWindow.h"
#include "platform/ListBox.h"
#include "platform/SingleInstance.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/Menu.h"
#include "shell/PreferencesWindow.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

namespace {

// The items that run a command of the program, sorted by name.
const QStringList kHandledItems = {
    "AppleAbout", "ApplePreferences", "AppleQuit", "HelpContact", "HelpDocumentation", "HelpTranslate", "HelpWebsite",
};

QStringList actionNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

int menuWidgetCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += qobject_cast<QMenu*>(widget) != nullptr;
    return count;
}

// The Edit items that are enabled now, in menu order.
QStringList enabledEditItems()
{
    QStringList names;
    for (const QAction* action : Menu::instance()->Child("Edit")->actions()) {
        if (!action->isSeparator() && action->isEnabled())
            names << action->objectName();
    }
    return names;
}

// After start-up: the main window shown and active, the focus in its word
// field, nothing on the clipboard; nullptr when that could not be had.
QLineEdit* focusedWordField()
{
    Startup();
    MainWindow* window = MainWindow::instance();
    window->show();
    // A desktop's window manager activates a new window; a bare X server has none.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    QLineEdit* field = window->MainTextField();
    field->setFocus();
    if (!QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }))
        return nullptr;
    QApplication::clipboard()->clear();
    return field;
}

void trigger(const char* itemName)
{
    QAction* action = Menu::instance()->item(QString::fromLatin1(itemName));
    QVERIFY2(action, itemName);
    action->trigger();
}

} // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { resetProgramState(); }

    void menusAndTheirItemsInOrder()
    {
        TestServices services;
        const Menu* bar = Menu::instance();
        const QList<QMenu*> menus = bar->menus();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->objectName(), QString("Edit"));
        QCOMPARE(menus[1]->objectName(), QString("Help"));
        QCOMPARE(withoutAccessKey(menus[0]->title()), QString("Edit"));
        QCOMPARE(withoutAccessKey(menus[1]->title()), QString("Help"));
        QCOMPARE(actionNames(menus[0]->actions()),
                 QStringList({"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSeparator", "EditSelectAll"}));
        QCOMPARE(actionNames(menus[1]->actions()),
                 QStringList({"HelpWebsite", "HelpContact", "HelpDocumentation", "HelpTranslate", "HelpSeparator",
                              "AppleQuit", "AppleAbout", "ApplePreferences"}));
        // A translated title would not change how the menu is found.
        QCOMPARE(bar->Child("Help"), menus[1]);
        QCOMPARE(bar->Child("Nothing"), nullptr);
    }

    void items_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<int>("role");

        const QKeySequence none;
        const int plain = QAction::NoRole;
        QTest::newRow("cut") << "EditCut" << "Cut" << QKeySequence(Qt::CTRL | Qt::Key_X) << false << plain;
        QTest::newRow("copy") << "EditCopy" << "Copy" << QKeySequence(Qt::CTRL | Qt::Key_C) << false << plain;
        QTest::newRow("paste") << "EditPaste" << "Paste" << QKeySequence(Qt::CTRL | Qt::Key_V) << false << plain;
        QTest::newRow("clear") << "EditClear" << "Clear" << none << false << plain;
        QTest::newRow("edit separator") << "EditSeparator" << "" << none << true << plain;
        QTest::newRow("select all") << "EditSelectAll" << "Select all" << QKeySequence(Qt::CTRL | Qt::Key_A) << false
                                    << plain;
        QTest::newRow("website") << "HelpWebsite" << "Go to the website..." << none << false << plain;
        QTest::newRow("contact") << "HelpContact" << "Contact us..." << none << false << plain;
        QTest::newRow("documentation") << "HelpDocumentation" << "Read the documentation..." << none << false << plain;
        QTest::newRow("translate") << "HelpTranslate" << "Translate into another language..." << none << false << plain;
        QTest::newRow("help separator") << "HelpSeparator" << "" << none << true << plain;
        // The desktop's own key for Quit (Ctrl+Q); a headless platform knows none.
        QTest::newRow("quit") << "AppleQuit" << "Quit" << QKeySequence(QKeySequence::Quit) << false
                              << int(QAction::QuitRole);
        QTest::newRow("about") << "AppleAbout" << "About..." << none << false << int(QAction::AboutRole);
        QTest::newRow("preferences") << "ApplePreferences" << "Preferences..." << none << false
                                     << int(QAction::PreferencesRole);
    }

    void items()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, separator);
        QFETCH(int, role);

        TestServices services;
        const QAction* action = Menu::instance()->item(name);
        QVERIFY(action);
        QCOMPARE(action->isSeparator(), separator);
        if (!separator)
            QCOMPARE(withoutAccessKey(action->text()), text);
        QCOMPARE(action->shortcut(), shortcut);
        QCOMPARE(int(action->menuRole()), role);
    }

    void secondInstanceIsTheSameAndBuildsNothing()
    {
        TestServices services;
        Menu* first = Menu::instance();
        const QList<QMenu*> menus = first->menus();
        const int actions = menus[0]->actions().size() + menus[1]->actions().size();
        const int menuWidgets = menuWidgetCount();

        Menu* second = Menu::instance();
        QCOMPARE(second, first);
        QCOMPARE(second->menus(), menus);
        QCOMPARE(menus[0]->actions().size() + menus[1]->actions().size(), actions);
        QCOMPARE(menuWidgetCount(), menuWidgets);
    }

    void startupInstallsTheBarAndOnlySevenItemsHaveHandlers()
    {
        TestServices services;
        Startup();
        App* app = App::instance();
        QVERIFY(app);
        QCOMPARE(app->menuBar(), platform::SingleInstance<Menu>::existing());

        // Every item of the bar, in menu order, handed to the application by
        // name as a chosen item is: only the seven commands answer, and each
        // does its own work.
        MainWindow::instance()->show();
        QStringList itemsWithHandlers;
        for (const QMenu* menu : Menu::instance()->menus()) {
            for (const QAction* action : menu->actions()) {
                if (app->handleMenuItem(action->objectName()))
                    itemsWithHandlers << action->objectName();
            }
        }
        itemsWithHandlers.sort();
        QCOMPARE(itemsWithHandlers, kHandledItems);
        QCOMPARE(services.desktop.calls,
                 QStringList({"open:www.wordscout.example", "open:www.wordscout.example/contacts.php",
                              "open:www.wordscout.example/contentsgrid.php",
                              "open:www.wordscout.example/translate.php"}));
        QVERIFY(!MainWindow::instance()->isVisible());
        QVERIFY(AboutWindow::instance()->isVisible());
        QVERIFY(PreferencesWindow::instance()->isVisible());
        QCOMPARE(PreferencesWindow::instance()->parentWidget(), MainWindow::instance());

        // The main window shows that bar, and no other menus.
        MainWindow* window = MainWindow::instance();
        QCOMPARE(actionNames(window->menuBar()->actions()), QStringList({"Edit", "Help"}));
        QCOMPARE(window->menuBar()->actions().at(0), Menu::instance()->Child("Edit")->menuAction());
    }

    void editItemsActOnTheFocusedFieldWhenTheyCan()
    {
        TestServices services;
        QLineEdit* field = focusedWordField();
        QVERIFY(field);
        MainWindow* window = MainWindow::instance();

        QCOMPARE(enabledEditItems(), QStringList());
        QTest::keyClicks(field, "hello");
        QCOMPARE(enabledEditItems(), QStringList({"EditSelectAll"}));

        trigger("EditSelectAll");
        QCOMPARE(field->selectedText(), QString("hello"));
        QCOMPARE(enabledEditItems(), QStringList({"EditCut", "EditCopy", "EditClear"}));

        trigger("EditCopy");
        QCOMPARE(QApplication::clipboard()->text(), QString("hello"));
        QCOMPARE(enabledEditItems(), QStringList({"EditCut", "EditCopy", "EditPaste", "EditClear"}));

        trigger("EditClear");
        QCOMPARE(field->text(), QString());
        QCOMPARE(enabledEditItems(), QStringList({"EditPaste"}));

        trigger("EditPaste");
        trigger("EditPaste");
        QCOMPARE(field->text(), QString("hellohello"));

        field->setSelection(1, 3);
        trigger("EditCut");
        QCOMPARE(field->text(), QString("hohello"));
        QCOMPARE(QApplication::clipboard()->text(), QString("ell"));

        // Clear with nothing selected does nothing, even when asked directly.
        field->setCursorPosition(0);
        trigger("EditClear");
        QCOMPARE(field->text(), QString("hohello"));

        // Read-only raises no signal: the menu catches up as it opens.
        field->selectAll();
        field->setReadOnly(true);
        emit Menu::instance()->Child("Edit")->aboutToShow();
        QCOMPARE(enabledEditItems(), QStringList({"EditCopy"}));
        trigger("EditCut");
        QCOMPARE(field->text(), QString("hohello"));
        field->setReadOnly(false);

        // Nothing to act on once focus leaves the text field.
        window->SuggestionsListBox()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->SuggestionsListBox());
        QCOMPARE(enabledEditItems(), QStringList());

        // No Edit item runs a command of the program.
        QCOMPARE(services.desktop.calls, QStringList());
    }

    // Alt+E offers what a click on Edit offers, and the word stays selected
    // through the menu and after it.
    void editMenuByItsAccessKeyKeepsTheFieldsSelection()
    {
        TestServices services;
        QLineEdit* field = focusedWordField();
        QVERIFY(field);
        MainWindow* window = MainWindow::instance();
        QTest::keyClicks(field, "hello");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), QString("hello"));

        QMenu* edit = Menu::instance()->Child("Edit");
        QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(edit->isVisible());
        QCOMPARE(field->selectedText(), QString("hello"));
        QCOMPARE(enabledEditItems(), QStringList({"EditCut", "EditCopy", "EditClear"}));

        // Escape closes the menu, a second one leaves the bar.
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        if (QApplication::focusWidget() == window->menuBar())
            QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QString("hello"));
        QCOMPARE(enabledEditItems(), QStringList({"EditCut", "EditCopy", "EditClear"}));
    }

    void quitItemEndsTheRunAndTheBarIsReleased()
    {
        TestServices services;
        // Chooses Quit once the main window is up; gives up after a while.
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            MainWindow* window = platform::SingleInstance<MainWindow>::existing();
            if (window && window->isVisible() && platform::SingleInstance<Menu>::existing()) {
                chooser.stop();
                platform::SingleInstance<Menu>::existing()->item("AppleQuit")->trigger();
            }
        });
        chooser.start(10);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        deadline.start(20000);

        QCOMPARE(Main(), 0);
        QCOMPARE(platform::SingleInstance<MainWindow>::existing(), nullptr);
        QVERIFY(services.readPreferencesFile().startsWith("APPLICATIONNAME = wordscout\n"));
        QCOMPARE(platform::SingleInstance<Menu>::existing(), nullptr);
        QCOMPARE(App::instance()->menuBar(), nullptr);
        QCOMPARE(services.desktop.messages, QStringList());
    }
};

QTEST_MAIN(MenuTest)
#include "test_menu.moc"
