#include "ResetPreferencesContainerControl.h"

#include "PreferenceCheckBox.h"
#include "PreferencesModule.h"

#include "platform/Guard.h"
#include "platform/Localization.h"

#include <QCheckBox>

namespace {
constexpr QSize kDesignSize(400, 20);
}

ResetPreferencesContainerControl::ResetPreferencesContainerControl(QWidget* parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
    platform::runGuarded([this] { ResetCheckBox_Open(ResetCheckBox()); });
}

void ResetPreferencesContainerControl::Layout()
{
    setObjectName(QStringLiteral("ResetPreferencesContainerControl"));
    resize(kDesignSize);
}

void ResetPreferencesContainerControl::CreateControls()
{
    QCheckBox* box = makeFillingCheckBox(this, "ResetCheckBox", ResetCheckBoxCaption(), kDesignSize);
    platform::connectGuarded(box, &QCheckBox::toggled, this, [this, box](bool) { ResetCheckBox_Action(box); });
}

QString ResetPreferencesContainerControl::ResetCheckBoxCaption()
{
    return platform::localizedString("ResetPreferencesContainerControl.ResetCheckBoxCaption",
                                     QStringLiteral("Reset the preferences at next launch."));
}

QCheckBox* ResetPreferencesContainerControl::ResetCheckBox() const
{
    return findChild<QCheckBox*>(QStringLiteral("ResetCheckBox"));
}

void ResetPreferencesContainerControl::ResetCheckBox_Action(QCheckBox* box)
{
    PreferencesModule::resetPreferences_ = platform::checkNotNil(box)->isChecked();
}

void ResetPreferencesContainerControl::ResetCheckBox_Open(QCheckBox* box)
{
    platform::checkNotNil(box)->setChecked(PreferencesModule::resetPreferences_);
}
