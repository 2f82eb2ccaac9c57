/*
 * Builds the Preferences check box for the update check at launch. It passes its object names, a
 * localized caption, a 500×20 size and PreferencesModule::checkForUpdate_ to its base.
 */
#include "CheckForUpdateContainerControl.h"

#include "PreferencesModule.h"

#include "platform/Localization.h"

CheckForUpdateContainerControl::CheckForUpdateContainerControl(QWidget* parent)
    : PreferenceCheckBoxContainer(parent, "CheckForUpdateContainerControl", "CheckCheckBox", CheckCheckBoxCaption(), QSize(500, 20),
                                  PreferencesModule::checkForUpdate_)
{
}

QString CheckForUpdateContainerControl::CheckCheckBoxCaption()
{
    return platform::localizedString("CheckForUpdateContainerControl.CheckCheckBoxCaption", QStringLiteral("&Automatically check for update at launch."));
}
