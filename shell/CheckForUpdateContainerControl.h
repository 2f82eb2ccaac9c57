#pragma once

#include "PreferenceCheckBoxContainer.h"

// The Preferences sheet's "check for update at launch" box.
class CheckForUpdateContainerControl : public PreferenceCheckBoxContainer {
    Q_OBJECT

public:
    explicit CheckForUpdateContainerControl(QWidget* parent = nullptr);

    QCheckBox* CheckCheckBox() const { return box(); }

private:
    static QString CheckCheckBoxCaption();
};
