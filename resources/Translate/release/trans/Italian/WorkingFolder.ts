<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>ERRORE: Non è stato possibile eliminare i file dell'ultima scansione da %1. Rendere la cartella scrivibile, quindi scegliere Nuova scansione.</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>ERRORE: Impossibile salvare gli angoli delle immagini della scansione, quindi non è stato creato alcun modello. Controllare la cartella di lavoro della scansione, quindi eseguire di nuovo la scansione.</translation>
    </message>
</context>
</TS>
