#pragma once

#include <QWidget>

class QCheckBox;

// The Preferences sheet's "check for update at launch" box. It shows the
// shared value when built and stores every change of the box at once.
class CheckForUpdateContainerControl : public QWidget {
    Q_OBJECT

public:
    explicit CheckForUpdateContainerControl(QWidget* parent = nullptr);

    QCheckBox* CheckCheckBox() const;

    void CheckCheckBox_Open(QCheckBox* box);
    void CheckCheckBox_Action(QCheckBox* box);

private:
    void Layout();
    void CreateControls();
    static QString CheckCheckBoxCaption();
};
