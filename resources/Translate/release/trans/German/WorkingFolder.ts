<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>FEHLER: Die Dateien des letzten Scans konnten nicht aus %1 gelöscht werden. Bitte machen Sie den Ordner beschreibbar und wählen Sie dann Neuer Scan.</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>FEHLER: Die Winkel der Scanbilder konnten nicht gespeichert werden, daher wurde kein Modell erstellt. Bitte prüfen Sie den Arbeitsordner des Scans und scannen Sie erneut.</translation>
    </message>
</context>
</TS>
