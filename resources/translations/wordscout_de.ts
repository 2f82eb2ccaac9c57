<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="CommonMenuModule.AppleAboutText">
        <source>&amp;About...</source>
        <translation>Übe&amp;r...</translation>
    </message>
    <message id="CommonMenuModule.ApplePreferencesText">
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message id="CommonMenuModule.AppleQuitText">
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message id="CommonMenuModule.EditClearText">
        <source>C&amp;lear</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message id="CommonMenuModule.EditCopyText">
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message id="CommonMenuModule.EditCutText">
        <source>Cu&amp;t</source>
        <translation>Ausschnei&amp;den</translation>
    </message>
    <message id="CommonMenuModule.EditPasteText">
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message id="CommonMenuModule.EditText">
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message id="CommonMenuModule.HelpDocumentationText">
        <source>Read the &amp;documentation...</source>
        <translation>&amp;Dokumentation lesen...</translation>
    </message>
    <message id="CommonMenuModule.HelpTranslateText">
        <source>&amp;Translate into another language...</source>
        <translation>In eine andere &amp;Sprache übersetzen...</translation>
    </message>
    <message id="CommonMenuModule.HelpText">
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message id="CommonMenuModule.HelpWebsiteText">
        <source>Go to the &amp;website...</source>
        <translation>Zur &amp;Website...</translation>
    </message>
    <message id="CommonMenuModule.HelpContactText">
        <source>&amp;Contact us...</source>
        <translation>&amp;Kontakt aufnehmen...</translation>
    </message>
    <message id="CommonMenuModule.EditSelectAllText">
        <source>Select &amp;all</source>
        <translation>&amp;Alles auswählen</translation>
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
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="CheckForUpdateContainerControl.CheckCheckBoxCaption">
        <source>&amp;Automatically check for update at launch.</source>
        <translation>Beim Start nach &amp;Updates suchen.</translation>
    </message>
    <message id="ResetPreferencesContainerControl.ResetCheckBoxCaption">
        <source>&amp;Reset the preferences at next launch.</source>
        <translation>&amp;Einstellungen beim Neustart zurücksetzen.</translation>
    </message>
    <message id="CheckForUpdateThread.NewVersionAvailableMessage">
        <source>Update notification&#xd;&#xd;A new version of %APPLICATIONNAME% is available online.&#xd;You can download it right now from our website.</source>
        <translation>Update-Benachrichtigung&#xd;&#xd;Eine neue Version von %APPLICATIONNAME% ist online verfügbar.&#xd;Sie können sie jetzt gleich von unserer Website herunterladen.</translation>
    </message>
</context>
</TS>
