#pragma once

#include <QString>

// The displayed texts of the menu bar, in the user's language. Each getter
// asks the catalogs anew; nothing is cached.
namespace CommonMenuModule {

QString AppleAboutText();
QString ApplePreferencesText();
QString AppleQuitText();
QString EditClearText();
QString EditCopyText();
QString EditCutText();
QString EditPasteText();
QString EditText();
QString HelpDocumentationText();
QString HelpTranslateText();
QString HelpText();
QString HelpWebsiteText();
QString HelpContactText();
QString EditSelectAllText();

} // namespace CommonMenuModule
