#pragma once

#include "platform/SpellChecker.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QLineEdit;

namespace platform {
class ListBox;
class PopupMenu;
} // namespace platform

// The lookup window: a word, a language and the spell checker's suggestions.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The one main window, built (hidden) and opened when there is none; held
    // in platform::SingleInstance<MainWindow>.
    static MainWindow* instance();

    ~MainWindow() override;

    QLineEdit* MainTextField() const;
    platform::PopupMenu* LanguagePopupMenu() const;
    platform::ListBox* SuggestionsListBox() const;

    void MainTextField_TextChange();
    void LanguagePopupMenu_Change();
    void SuggestionsListBox_Open();
    void SuggestionsListBox_Change();

    void Event_Open();
    void Event_Moved();
    void Event_Resized();
    void Event_Close();

    // Adds each non-empty text of `array` as a row of `list`; a missing array
    // leaves the list as it is.
    static void copyArrayToList(const QStringList* array, platform::ListBox* list);
    // Lists the spell checker's guesses for the field's text.
    void checkSpelling();

    // The window's place and size as the preferences keep them: the frame's
    // top-left corner, and the size below the menu bar.
    int windowLeft() const;
    int windowTop() const;
    int windowWidth() const;
    int windowHeight() const;
    void setWindowLeft(int left);
    void setWindowTop(int top);
    void setWindowWidth(int width);
    void setWindowHeight(int height);

    // The language the lookup currently asks in; empty without a checker.
    QString checkerLanguage() const;

    void setVisible(bool visible) override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainWindow();
    void Layout();
    void CreateControls();
    void initializeSpellingChecking();
    static QString SuggestionsListBoxHeadingMessage();
    int menuBarHeight() const;

    std::unique_ptr<platform::SpellChecker> nSSpellChecker_;
    QStringList languageNameList_;
    QStringList languageCodeList_;
    // The menu bar height that height() included when the content height was
    // last set; a bar set later would otherwise take its share from the content.
    int sizedForMenuBar_ = 0;
};
