/*
 * Gives each menu item's displayed text under the catalog key "CommonMenuModule.<Name>", with
 * English built in. In each text, '&' marks the letter that Qt menus use as the item's keyboard
 * mnemonic.
 */
#include "CommonMenuModule.h"

#include "platform/Localization.h"

namespace CommonMenuModule {

QString AppleAboutText()
{
    // The trailing ellipsis marks an item that opens a window rather than acting at once.
    return platform::localizedString("CommonMenuModule.AppleAboutText", QStringLiteral("&About..."));
}

QString ApplePreferencesText()
{
    return platform::localizedString("CommonMenuModule.ApplePreferencesText", QStringLiteral("&Preferences..."));
}

QString AppleQuitText()
{
    return platform::localizedString("CommonMenuModule.AppleQuitText", QStringLiteral("&Quit"));
}

QString EditClearText()
{
    // The mnemonic is on 'l' so that it stays apart from Copy's 'C' and Cut's 't'.
    return platform::localizedString("CommonMenuModule.EditClearText", QStringLiteral("C&lear"));
}

QString EditCopyText()
{
    return platform::localizedString("CommonMenuModule.EditCopyText", QStringLiteral("&Copy"));
}

QString EditCutText()
{
    return platform::localizedString("CommonMenuModule.EditCutText", QStringLiteral("Cu&t"));
}

QString EditPasteText()
{
    return platform::localizedString("CommonMenuModule.EditPasteText", QStringLiteral("&Paste"));
}

QString EditText()
{
    return platform::localizedString("CommonMenuModule.EditText", QStringLiteral("&Edit"));
}

QString HelpDocumentationText()
{
    return platform::localizedString("CommonMenuModule.HelpDocumentationText", QStringLiteral("Read the &documentation..."));
}

QString HelpTranslateText()
{
    return platform::localizedString("CommonMenuModule.HelpTranslateText", QStringLiteral("&Translate into another language..."));
}

QString HelpText()
{
    return platform::localizedString("CommonMenuModule.HelpText", QStringLiteral("&Help"));
}

QString HelpWebsiteText()
{
    return platform::localizedString("CommonMenuModule.HelpWebsiteText", QStringLiteral("Go to the &website..."));
}

QString HelpContactText()
{
    // Its 'C' is unique in the Help menu, whose other letters are w, d, T, Q, A and P.
    return platform::localizedString("CommonMenuModule.HelpContactText", QStringLiteral("&Contact us..."));
}

QString EditSelectAllText()
{
    // The 'a' keeps clear of the other Edit letters: t, C, P and l.
    return platform::localizedString("CommonMenuModule.EditSelectAllText", QStringLiteral("Select &all"));
}

} // namespace CommonMenuModule
