/*
 * Builds the menu bar's Edit and Help menus, keeping each QMenu owned in menus_ and finding menus
 * and items by object name. Each item's trigger forwards its name to App::handleMenuItem, so an
 * item does something only once App registers a handler under that name. The Edit items are
 * carried out instead by an EditCommands object made over the five Edit actions, and updated each
 * time the Edit menu is about to open. Both menus must exist before EditCommands looks up its
 * items, and the destructor deletes EditCommands before the menus.
 */
#include "Menu.h"

#include "App.h"
#include "CommonMenuModule.h"

#include "platform/EditCommands.h"
#include "platform/Guard.h"
#include "platform/KeyboardShortcut.h"
#include "platform/SingleInstance.h"

#include <QMenu>

Menu* Menu::instance()
{
    // Created on the first call and held by SingleInstance<Menu> from then on.
    return platform::SingleInstance<Menu>::instance([] { return new Menu(); });
}

Menu::Menu()
{
    Untitled1();
    Untitled2();
    // item() gives nullptr for an unknown name, so these names must match the ones Untitled1 gives
    // the Edit items.
    editCommands_ = new platform::EditCommands(
        {.cut = item(QStringLiteral("EditCut")),
         .copy = item(QStringLiteral("EditCopy")),
         .paste = item(QStringLiteral("EditPaste")),
         .clear = item(QStringLiteral("EditClear")),
         .selectAll = item(QStringLiteral("EditSelectAll"))},
        this);
    // update runs each time the Edit menu is about to open, just before the user sees the items.
    connect(platform::checkNotNil(Child(QStringLiteral("Edit"))), &QMenu::aboutToShow, editCommands_,
            &platform::EditCommands::update);
}

Menu::~Menu()
{
    // The edit commands watch the Edit items; they go first.
    delete editCommands_;
    // Destroying each QMenu also destroys the actions it created through addAction.
    menus_.clear();
}

void Menu::Untitled1()
{
    const QString edit = QStringLiteral("Edit");
    appendMenu(edit, CommonMenuModule::EditText());
    appendItem(edit, QStringLiteral("EditCut"), CommonMenuModule::EditCutText(), QStringLiteral("Cmd+X"));
    appendItem(edit, QStringLiteral("EditCopy"), CommonMenuModule::EditCopyText(), QStringLiteral("Cmd+C"));
    appendItem(edit, QStringLiteral("EditPaste"), CommonMenuModule::EditPasteText(), QStringLiteral("Cmd+V"));
    appendItem(edit, QStringLiteral("EditClear"), CommonMenuModule::EditClearText(), QString());
    appendSeparator(edit, QStringLiteral("EditSeparator"));
    appendItem(edit, QStringLiteral("EditSelectAll"), CommonMenuModule::EditSelectAllText(), QStringLiteral("Cmd+A"));
}

void Menu::Untitled2()
{
    const QString help = QStringLiteral("Help");
    appendMenu(help, CommonMenuModule::HelpText());
    appendItem(help, QStringLiteral("HelpWebsite"), CommonMenuModule::HelpWebsiteText(), QString());
    appendItem(help, QStringLiteral("HelpContact"), CommonMenuModule::HelpContactText(), QString());
    appendItem(help, QStringLiteral("HelpDocumentation"), CommonMenuModule::HelpDocumentationText(), QString());
    appendItem(help, QStringLiteral("HelpTranslate"), CommonMenuModule::HelpTranslateText(), QString());
    appendSeparator(help, QStringLiteral("HelpSeparator"));
    // Where a platform has an application menu, these three move there.
    appendItem(help, QStringLiteral("AppleQuit"), CommonMenuModule::AppleQuitText(), QString(), QAction::QuitRole);
    appendItem(help, QStringLiteral("AppleAbout"), CommonMenuModule::AppleAboutText(), QString(), QAction::AboutRole);
    appendItem(help, QStringLiteral("ApplePreferences"), CommonMenuModule::ApplePreferencesText(), QString(),
               QAction::PreferencesRole);
}

QList<QMenu*> Menu::menus() const
{
    QList<QMenu*> list;
    // The pointers stay owned by menus_; callers must not delete them.
    for (const auto& menu : menus_)
        list << menu.get();
    return list;
}

QMenu* Menu::Child(const QString& name) const
{
    for (const auto& menu : menus_) {
        // appendMenu set this name, and the first menu with it is returned.
        if (menu->objectName() == name)
            return menu.get();
    }
    return nullptr;
}

QAction* Menu::item(const QString& name) const
{
    for (const auto& menu : menus_) {
        // Every menu's actions are searched in menu order and the first match is returned, so item
        // names must be unique across menus.
        for (QAction* action : menu->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}

void Menu::appendMenu(const QString& name, const QString& text)
{
    auto menu = std::make_unique<QMenu>(text);
    menu->setObjectName(name);
    // The menu's own action gets the same name, so its entry in the menu bar can also be found by
    // name.
    menu->menuAction()->setObjectName(name);
    menus_.push_back(std::move(menu));
}

void Menu::appendItem(const QString& menuName, const QString& name, const QString& text, const QString& shortcut,
                      QAction::MenuRole role)
{
    // The menu must already have been appended under `menuName`.
    QMenu* menu = platform::checkNotNil(Child(menuName));
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    // Shortcuts are written with "Cmd" and turned into key sequences by
    // platform::keyboardShortcut.
    action->setShortcut(platform::keyboardShortcut(shortcut));
    // Qt leaves the Quit role without a shortcut on Linux; the desktop's standard
    // one (Ctrl+Q) goes on it here.
    if (role == QAction::QuitRole)
        action->setShortcuts(QKeySequence::Quit);
    action->setMenuRole(role);
    // A command is whatever App registered under the item's name; the Edit
    // items have none and are carried out by the edit commands.
    platform::connectGuarded(action, &QAction::triggered, this, [name](bool) {
        // The handler is looked up at trigger time, so handlers registered after the menu was
        // built still run.
        platform::checkNotNil(App::instance())->handleMenuItem(name);
    });
}

void Menu::appendSeparator(const QString& menuName, const QString& name)
{
    QAction* separator = platform::checkNotNil(Child(menuName))->addSeparator();
    separator->setObjectName(name);
    // NoRole keeps this separator an ordinary item in its own menu.
    separator->setMenuRole(QAction::NoRole);
}
