// The language popup: the built-in languages that the spell checker takes,
// the row chosen at open, and the switch to the chosen row's language.
#include "MainWindow.h"

#include "LanguageTable.h"

#include "shell/App.h"
#include "shell/PreferencesModule.h"

#include "platform/PopupMenu.h"
#include "platform/Services.h"

void MainWindow::initializeSpellingChecking()
{
    const auto& create = platform::services().createSpellChecker;
    nSSpellChecker_ = create ? create() : nullptr;
    if (!nSSpellChecker_) {
        platform::checkNotNil(App::instance())->displayMessage(QStringLiteral("The NS spell checker could not be created."));
        return;
    }

    for (const LanguageRow& row : languageTable()) {
        languageNameList_ << QString::fromUtf8(row.name);
        languageCodeList_ << QString::fromLatin1(row.code);
    }

    const QString startLanguage = nSSpellChecker_->language();
    platform::PopupMenu* popup = platform::checkNotNil(LanguagePopupMenu());
    // A code is listed when the checker takes it and reports it back as given.
    for (qsizetype i = 0; i < languageNameList_.size(); ++i) {
        nSSpellChecker_->setLanguage(languageCodeList_[i]);
        if (languageCodeList_[i] == nSSpellChecker_->language()) {
            popup->addRow(languageNameList_[i]);
            popup->setRowTag(popup->listCount() - 1, languageCodeList_[i]);
        }
    }
    // The probe leaves the checker where it found it, not on the last code.
    nSSpellChecker_->setLanguage(startLanguage);

    // A saved row that this run's popup does not have counts as none saved.
    int32_t& saved = PreferencesModule::languagePopupMenuIndex_;
    if (saved < 0 || saved >= popup->listCount())
        saved = -1;
    if (saved == -1) {
        // The last matching row wins: "Spanish" over "Castilian".
        for (int r = 0; r < popup->listCount(); ++r) {
            if (popup->rowTag(r) == startLanguage)
                saved = r;
        }
        if (saved == -1)
            saved = 0;
    }

    // Raises the popup's change, which applies the row's language.
    popup->setListIndex(saved);
}

void MainWindow::LanguagePopupMenu_Change()
{
    platform::PopupMenu* popup = platform::checkNotNil(LanguagePopupMenu());
    PreferencesModule::languagePopupMenuIndex_ = popup->listIndex();
    platform::checkNotNil(nSSpellChecker_.get())->setLanguage(popup->rowTag(popup->listIndex()));
    checkSpelling();
}

QString MainWindow::checkerLanguage() const
{
    return nSSpellChecker_ ? nSSpellChecker_->language() : QString();
}
