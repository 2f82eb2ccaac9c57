<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name></name>
    <message id="CommonMenuModule.AppleAboutText">
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message id="CommonMenuModule.ApplePreferencesText">
        <source>&amp;Preferences...</source>
        <translation>P&amp;références...</translation>
    </message>
    <message id="CommonMenuModule.AppleQuitText">
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message id="CommonMenuModule.EditClearText">
        <source>C&amp;lear</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message id="CommonMenuModule.EditCopyText">
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message id="CommonMenuModule.EditCutText">
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message id="CommonMenuModule.EditPasteText">
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message id="CommonMenuModule.EditText">
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message id="CommonMenuModule.HelpDocumentationText">
        <source>Read the &amp;documentation...</source>
        <translation>Lire la &amp;documentation...</translation>
    </message>
    <message id="CommonMenuModule.HelpTranslateText">
        <source>&amp;Translate into another language...</source>
        <translation>&amp;Traduire dans une autre langue...</translation>
    </message>
    <message id="CommonMenuModule.HelpText">
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message id="CommonMenuModule.HelpWebsiteText">
        <source>Go to the &amp;website...</source>
        <translation>Aller sur le &amp;site web...</translation>
    </message>
    <message id="CommonMenuModule.HelpContactText">
        <source>&amp;Contact us...</source>
        <translation>&amp;Nous contacter...</translation>
    </message>
    <message id="CommonMenuModule.EditSelectAllText">
        <source>Select &amp;all</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message id="MainWindow.SuggestionsListBoxHeadingMessage">
        <source>Suggestions</source>
        <translation>Suggestions</translation>
    </message>
    <message id="AboutWindow.DevelopedLabelText">
        <source>Developed by &quot;Quenlith Software&quot;</source>
        <translation>Développé par « Quenlith Software »</translation>
    </message>
    <message id="PreferencesWindow.OKPushButtonCaption">
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message id="CheckForUpdateContainerControl.CheckCheckBoxCaption">
        <source>&amp;Automatically check for update at launch.</source>
        <translation>&amp;Vérifier les mises à jour au lancement.</translation>
    </message>
    <message id="ResetPreferencesContainerControl.ResetCheckBoxCaption">
        <source>&amp;Reset the preferences at next launch.</source>
        <translation>&amp;Réinitialiser les réglages au redémarrage.</translation>
    </message>
    <message id="CheckForUpdateThread.NewVersionAvailableMessage">
        <source>Update notification&#xd;&#xd;A new version of %APPLICATIONNAME% is available online.&#xd;You can download it right now from our website.</source>
        <translation>Notification de mise à jour&#xd;&#xd;Une nouvelle version de %APPLICATIONNAME% est disponible en ligne.&#xd;Vous pouvez la télécharger dès maintenant sur notre site web.</translation>
    </message>
</context>
</TS>
