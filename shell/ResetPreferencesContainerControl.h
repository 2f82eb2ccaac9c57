#pragma once

#include <QWidget>

class QCheckBox;

// The Preferences sheet's "reset the preferences" box. It shows the shared
// value when built and stores every change of the box at once.
class ResetPreferencesContainerControl : public QWidget {
    Q_OBJECT

public:
    explicit ResetPreferencesContainerControl(QWidget* parent = nullptr);

    QCheckBox* ResetCheckBox() const;

    void ResetCheckBox_Action(QCheckBox* box);
    void ResetCheckBox_Open(QCheckBox* box);

private:
    void Layout();
    void CreateControls();
    static QString ResetCheckBoxCaption();
};
