#pragma once

#include <QDialog>

class CheckForUpdateContainerControl;
class QPushButton;
class ResetPreferencesContainerControl;

// The Preferences sheet: two check boxes that take effect as they are
// clicked, and OK, which only closes the sheet. The sheet asks for no close
// box; Escape, and a close box or Alt+F4 that a window manager offers anyway,
// close it as OK does.
class PreferencesWindow : public QDialog {
    Q_OBJECT

public:
    // The open sheet, or a new one when none is open: the sheet is built
    // anew for each showing. Held in platform::SingleInstance<PreferencesWindow>.
    static PreferencesWindow* instance();

    ~PreferencesWindow() override;

    CheckForUpdateContainerControl* MainCheckForUpdateContainerControl() const;
    ResetPreferencesContainerControl* MainResetPreferencesContainerControl() const;
    QPushButton* OKPushButton() const;

    void OKPushButton_Action(QPushButton* button);

    // Shows the sheet on `parent`, modal to that window only.
    void showModalWithin(QWidget* parent);

public slots:
    // Escape lands here.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PreferencesWindow();
    void Layout();
    void CreateControls();
    static QString OKPushButtonCaption();
};
