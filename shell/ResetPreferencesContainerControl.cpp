/*
 * Binds a check box to PreferencesModule::resetPreferences_; while it is ticked, the next save
 * deletes the preferences file instead of writing it.
 */
#include "ResetPreferencesContainerControl.h"

#include "PreferencesModule.h"

#include "platform/Localization.h"

ResetPreferencesContainerControl::ResetPreferencesContainerControl(QWidget* parent)
    : PreferenceCheckBoxContainer(parent, "ResetPreferencesContainerControl", "ResetCheckBox", ResetCheckBoxCaption(), QSize(400, 20),
                                  PreferencesModule::resetPreferences_)
{
}

QString ResetPreferencesContainerControl::ResetCheckBoxCaption()
{
    return platform::localizedString("ResetPreferencesContainerControl.ResetCheckBoxCaption", QStringLiteral("&Reset the preferences at next launch."));
}
