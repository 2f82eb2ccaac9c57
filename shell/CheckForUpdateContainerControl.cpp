#include "CheckForUpdateContainerControl.h"

#include "PreferenceCheckBox.h"
#include "PreferencesModule.h"

#include "platform/Guard.h"
#include "platform/Localization.h"

#include <QCheckBox>

namespace {
constexpr QSize kDesignSize(500, 20);
}

CheckForUpdateContainerControl::CheckForUpdateContainerControl(QWidget* parent)
    : QWidget(parent)
{
    Layout();
    CreateControls();
    platform::runGuarded([this] { CheckCheckBox_Open(CheckCheckBox()); });
}

void CheckForUpdateContainerControl::Layout()
{
    setObjectName(QStringLiteral("CheckForUpdateContainerControl"));
    resize(kDesignSize);
}

void CheckForUpdateContainerControl::CreateControls()
{
    QCheckBox* box = makeFillingCheckBox(this, "CheckCheckBox", CheckCheckBoxCaption(), kDesignSize);
    platform::connectGuarded(box, &QCheckBox::toggled, this, [this, box](bool) { CheckCheckBox_Action(box); });
}

QString CheckForUpdateContainerControl::CheckCheckBoxCaption()
{
    return platform::localizedString("CheckForUpdateContainerControl.CheckCheckBoxCaption",
                                     QStringLiteral("Automatically check for update at launch."));
}

QCheckBox* CheckForUpdateContainerControl::CheckCheckBox() const
{
    return findChild<QCheckBox*>(QStringLiteral("CheckCheckBox"));
}

void CheckForUpdateContainerControl::CheckCheckBox_Open(QCheckBox* box)
{
    platform::checkNotNil(box)->setChecked(PreferencesModule::checkForUpdate_);
}

void CheckForUpdateContainerControl::CheckCheckBox_Action(QCheckBox* box)
{
    PreferencesModule::checkForUpdate_ = platform::checkNotNil(box)->isChecked();
}
