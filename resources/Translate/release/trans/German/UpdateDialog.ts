<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>Dateien herunterladen</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>Neues Update verfügbar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>AKTUALISIEREN</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>Die Download-Adresse ist keine vertrauenswürdige Update-Adresse. Es wurde nichts heruntergeladen.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>Der Download wurde nicht abgeschlossen. Bitte versuchen Sie es später erneut!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>Der Download ist größer, als ein Installationsprogramm sein kann, und wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>Das Installationsprogramm konnte nicht im Ordner „Downloads“ gespeichert werden.</translation>
    </message>
</context>
</TS>
