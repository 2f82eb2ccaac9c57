#pragma once

#include "PreferenceCheckBoxContainer.h"

// The Preferences sheet's "reset the preferences" box.
class ResetPreferencesContainerControl : public PreferenceCheckBoxContainer {
    Q_OBJECT

public:
    explicit ResetPreferencesContainerControl(QWidget* parent = nullptr);

    QCheckBox* ResetCheckBox() const { return box(); }

private:
    static QString ResetCheckBoxCaption();
};
