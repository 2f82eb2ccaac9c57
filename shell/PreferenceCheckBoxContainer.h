#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;

// A container holding one check box bound to a shared Boolean preference:
// the box fills the container at any size, shows the value when built and
// stores every change at once.
class PreferenceCheckBoxContainer : public QWidget {
    Q_OBJECT

protected:
    PreferenceCheckBoxContainer(QWidget* parent, const char* containerName, const char* boxName,
                                const QString& caption, QSize designSize, bool& value);

    QCheckBox* box() const;

private:
    // Sets the box from the shared value.
    void showValue(QCheckBox* box) const;
    // Sets the shared value from the box.
    void storeValue(QCheckBox* box) const;

    QString boxName_;
    bool& value_;
};
