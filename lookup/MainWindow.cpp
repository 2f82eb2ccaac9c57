#include "MainWindow.h"

#include "shell/App.h"
#include "shell/Menu.h"
#include "shell/PreferencesModule.h"

#include "platform/AccessKeys.h"
#include "platform/EdgeLocks.h"
#include "platform/Guard.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/Screens.h"
#include "platform/SingleInstance.h"
#include "platform/TextSize.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenuBar>

#include <algorithm>

namespace {

constexpr QSize kDesignSize(320, 100);
constexpr QSize kMaximumSize(32767, 32767);
constexpr int kTextSize = 12;

// A saved place or size held to what a window can take: sizes to Qt's
// largest, places to as far, so that a place plus a size still fits an int.
// Values in that range are taken as saved.
int heldToWindowRange(int32_t value)
{
    return std::min<int32_t>(value, QWIDGETSIZE_MAX);
}

} // namespace

MainWindow* MainWindow::instance()
{
    return platform::SingleInstance<MainWindow>::instance([] { return new MainWindow(); }, [](MainWindow* window) {
        platform::runGuarded([window] { window->SuggestionsListBox_Open(); });
        platform::runGuarded([window] { window->Event_Open(); });
    });
}

MainWindow::MainWindow()
{
    Layout();
    CreateControls();
}

MainWindow::~MainWindow() = default;

void MainWindow::Layout()
{
    setObjectName(QStringLiteral("MainWindow"));
    auto* content = new QWidget(this);
    content->setMinimumSize(kDesignSize);
    setCentralWidget(content);
    // The application's menu bar, shown in the window as Linux desktops do.
    if (App* app = App::instance(); app && app->menuBar()) {
        for (QMenu* menu : app->menuBar()->menus())
            menuBar()->addMenu(menu);
    }
    sizedForMenuBar_ = menuBarHeight();
    // The largest content, with the menu bar on top.
    setMaximumSize(kMaximumSize.width(), kMaximumSize.height() + sizedForMenuBar_);
    resize(kDesignSize.width(), kDesignSize.height() + sizedForMenuBar_);
}

void MainWindow::CreateControls()
{
    QWidget* content = centralWidget();

    auto* field = new QLineEdit(content);
    field->setObjectName(QStringLiteral("MainTextField"));
    platform::setTextSize(field, kTextSize);
    platform::placeWithLocks(field, QRect(10, 10, 190, 20), kDesignSize, {.left = true, .top = true, .right = true, .bottom = false});

    auto* popup = new platform::PopupMenu(content);
    popup->setObjectName(QStringLiteral("LanguagePopupMenu"));
    platform::setTextSize(popup, kTextSize);
    platform::placeWithLocks(popup, QRect(210, 10, 100, 20), kDesignSize, {.left = false, .top = true, .right = true, .bottom = false});

    auto* list = new platform::ListBox(content);
    list->setObjectName(QStringLiteral("SuggestionsListBox"));
    platform::setTextSize(list, kTextSize);
    platform::placeWithLocks(list, QRect(10, 40, 300, 50), kDesignSize, {.left = true, .top = true, .right = true, .bottom = true});

    // Alt+letter opens a menu; it never types a letter or picks a language.
    platform::leaveAltLettersToMenus(field);
    platform::leaveAltLettersToMenus(popup);

    setTabOrder(field, popup);
    setTabOrder(popup, list);

    platform::connectGuarded(field, &QLineEdit::textChanged, this, [this](const QString&) { MainTextField_TextChange(); });
    platform::connectGuarded(popup, &platform::PopupMenu::change, this, [this] { LanguagePopupMenu_Change(); });
    platform::connectGuarded(list, &platform::ListBox::change, this, [this] { SuggestionsListBox_Change(); });
}

QLineEdit* MainWindow::MainTextField() const
{
    return findChild<QLineEdit*>(QStringLiteral("MainTextField"));
}

platform::PopupMenu* MainWindow::LanguagePopupMenu() const
{
    return findChild<platform::PopupMenu*>(QStringLiteral("LanguagePopupMenu"));
}

platform::ListBox* MainWindow::SuggestionsListBox() const
{
    return findChild<platform::ListBox*>(QStringLiteral("SuggestionsListBox"));
}

void MainWindow::Event_Open()
{
    setWindowTitle(platform::checkNotNil(App::instance())->applicationName());
    // The window is still hidden: Qt holds its move and resize events until
    // it shows, so applying one saved value cannot overwrite the next.
    if (PreferencesModule::mainWindowLeft_ >= 0)
        setWindowLeft(heldToWindowRange(PreferencesModule::mainWindowLeft_));
    if (PreferencesModule::mainWindowTop_ >= 0)
        setWindowTop(heldToWindowRange(PreferencesModule::mainWindowTop_));
    if (PreferencesModule::mainWindowWidth_ >= 0)
        setWindowWidth(heldToWindowRange(PreferencesModule::mainWindowWidth_));
    if (PreferencesModule::mainWindowHeight_ >= 0)
        setWindowHeight(heldToWindowRange(PreferencesModule::mainWindowHeight_));
    initializeSpellingChecking();
}

void MainWindow::Event_Moved()
{
    PreferencesModule::mainWindowLeft_ = windowLeft();
    PreferencesModule::mainWindowTop_ = windowTop();
}

void MainWindow::Event_Resized()
{
    PreferencesModule::mainWindowWidth_ = windowWidth();
    PreferencesModule::mainWindowHeight_ = windowHeight();
}

void MainWindow::Event_Close()
{
    QCoreApplication::exit(0);
}

int MainWindow::menuBarHeight() const
{
    const QWidget* bar = menuWidget();
    if (!bar || bar->isHidden())
        return 0;
    return isVisible() ? bar->height() : bar->sizeHint().height();
}

int MainWindow::windowLeft() const
{
    return pos().x();
}

int MainWindow::windowTop() const
{
    return pos().y();
}

int MainWindow::windowWidth() const
{
    return width();
}

int MainWindow::windowHeight() const
{
    return height() - menuBarHeight();
}

void MainWindow::setWindowLeft(int left)
{
    move(left, pos().y());
}

void MainWindow::setWindowTop(int top)
{
    move(pos().x(), top);
}

void MainWindow::setWindowWidth(int width)
{
    resize(width, height());
}

void MainWindow::setWindowHeight(int height)
{
    sizedForMenuBar_ = menuBarHeight();
    resize(width(), height + sizedForMenuBar_);
}

void MainWindow::setVisible(bool visible)
{
    const bool appearing = visible && !isVisible();
    if (appearing) {
        // Keep the content height when a menu bar arrived after it was set.
        const int bar = menuBarHeight();
        if (bar != sizedForMenuBar_) {
            resize(width(), height() - sizedForMenuBar_ + bar);
            sizedForMenuBar_ = bar;
        }
        // However it was restored, the window opens on its screen.
        platform::holdFrameToScreen(this);
    }
    QMainWindow::setVisible(visible);
    // Qt may place the window while showing it without a move event, after
    // reporting a place it then leaves: record where it really is.
    if (appearing) {
        platform::runGuarded([this] {
            Event_Moved();
            Event_Resized();
        });
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    platform::runGuarded([this] { Event_Moved(); });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    platform::runGuarded([this] { Event_Resized(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    platform::runGuarded([this] { Event_Close(); });
}
