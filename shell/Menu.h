#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QMenu;

namespace platform {
class EditCommands;
}

// The application's menu bar: Edit, then Help. Built once at start-up and
// shown by the main window; its items run App's handlers by item name, and
// the Edit items act on the focused text field.
class Menu : public QObject {
    Q_OBJECT

public:
    // The one menu bar, built on the first call; held in
    // platform::SingleInstance<Menu>, which discards it at the end of the run.
    static Menu* instance();

    ~Menu() override;

    // The menus in order.
    QList<QMenu*> menus() const;
    // The menu named `name` ("Edit", "Help"), or nullptr.
    QMenu* Child(const QString& name) const;
    // The item named `name` in any menu, or nullptr.
    QAction* item(const QString& name) const;

private:
    Menu();
    // Builds the Edit menu.
    void Untitled1();
    // Builds the Help menu.
    void Untitled2();

    void appendMenu(const QString& name, const QString& text);
    void appendItem(const QString& menuName, const QString& name, const QString& text, const QString& shortcut,
                    QAction::MenuRole role = QAction::NoRole);
    void appendSeparator(const QString& menuName, const QString& name);

    std::vector<std::unique_ptr<QMenu>> menus_;
    platform::EditCommands* editCommands_ = nullptr;
};
