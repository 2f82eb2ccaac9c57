<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name></name>
    <message id="CommonMenuModule.AppleAboutText">
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message id="CommonMenuModule.ApplePreferencesText">
        <source>Preferences...</source>
        <translation>Préférences...</translation>
    </message>
    <message id="CommonMenuModule.AppleQuitText">
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message id="CommonMenuModule.EditClearText">
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message id="CommonMenuModule.EditCopyText">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="CommonMenuModule.EditCutText">
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message id="CommonMenuModule.EditPasteText">
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message id="CommonMenuModule.EditText">
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message id="CommonMenuModule.HelpDocumentationText">
        <source>Read the documentation...</source>
        <translation>Lire la documentation...</translation>
    </message>
    <message id="CommonMenuModule.HelpTranslateText">
        <source>Translate into another language...</source>
        <translation>Traduire dans une autre langue...</translation>
    </message>
    <message id="CommonMenuModule.HelpText">
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message id="CommonMenuModule.HelpWebsiteText">
        <source>Go to the website...</source>
        <translation>Aller sur le site web...</translation>
    </message>
    <message id="CommonMenuModule.HelpContactText">
        <source>Contact us...</source>
        <translation>Nous contacter...</translation>
    </message>
    <message id="CommonMenuModule.EditSelectAllText">
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="CheckForUpdateContainerControl.CheckCheckBoxCaption">
        <source>Automatically check for update at launch.</source>
        <translation>Vérifier les mises à jour au lancement.</translation>
    </message>
    <message id="ResetPreferencesContainerControl.ResetCheckBoxCaption">
        <source>Reset the preferences at next launch.</source>
        <translation>Réinitialiser les réglages au redémarrage.</translation>
    </message>
    <message id="CheckForUpdateThread.NewVersionAvailableMessage">
        <source>Update notification&#xd;&#xd;A new version of %APPLICATIONNAME% is available online.&#xd;You can download it right now from our website.</source>
        <translation>Notification de mise à jour&#xd;&#xd;Une nouvelle version de %APPLICATIONNAME% est disponible en ligne.&#xd;Vous pouvez la télécharger dès maintenant sur notre site web.</translation>
    </message>
</context>
</TS>
