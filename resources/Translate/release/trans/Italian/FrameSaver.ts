<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>ERRORE: Impossibile salvare un'immagine della scansione. Controllare lo spazio libero su disco, quindi eseguire di nuovo la scansione.</translation>
    </message>
</context>
</TS>
