<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="CommonMenuModule.AppleAboutText">
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message id="CommonMenuModule.ApplePreferencesText">
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message id="CommonMenuModule.AppleQuitText">
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message id="CommonMenuModule.EditClearText">
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message id="CommonMenuModule.EditCopyText">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="CommonMenuModule.EditCutText">
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="CommonMenuModule.EditPasteText">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="CommonMenuModule.EditText">
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message id="CommonMenuModule.HelpDocumentationText">
        <source>Read the documentation...</source>
        <translation>Dokumentation lesen...</translation>
    </message>
    <message id="CommonMenuModule.HelpTranslateText">
        <source>Translate into another language...</source>
        <translation>In eine andere Sprache übersetzen...</translation>
    </message>
    <message id="CommonMenuModule.HelpText">
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message id="CommonMenuModule.HelpWebsiteText">
        <source>Go to the website...</source>
        <translation>Zur Website...</translation>
    </message>
    <message id="CommonMenuModule.HelpContactText">
        <source>Contact us...</source>
        <translation>Kontakt aufnehmen...</translation>
    </message>
    <message id="CommonMenuModule.EditSelectAllText">
        <source>Select all</source>
        <translation>Alles auswählen</translation>
    </message>
    <message id="MainWindow.SuggestionsListBoxHeadingMessage">
        <source>Suggestions</source>
        <translation>Vorschläge</translation>
    </message>
    <message id="AboutWindow.DevelopedLabelText">
        <source>Developed by &quot;Quenlith Software&quot;</source>
        <translation>Entwickelt von „Quenlith Software“</translation>
    </message>
    <message id="PreferencesWindow.OKPushButtonCaption">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="CheckForUpdateContainerControl.CheckCheckBoxCaption">
        <source>Automatically check for update at launch.</source>
        <translation>Beim Start nach Updates suchen.</translation>
    </message>
    <message id="ResetPreferencesContainerControl.ResetCheckBoxCaption">
        <source>Reset the preferences at next launch.</source>
        <translation>Einstellungen beim Neustart zurücksetzen.</translation>
    </message>
    <message id="CheckForUpdateThread.NewVersionAvailableMessage">
        <source>Update notification&#xd;&#xd;A new version of %APPLICATIONNAME% is available online.&#xd;You can download it right now from our website.</source>
        <translation>Update-Benachrichtigung&#xd;&#xd;Eine neue Version von %APPLICATIONNAME% ist online verfügbar.&#xd;Sie können sie jetzt gleich von unserer Website herunterladen.</translation>
    </message>
</context>
</TS>
