<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>FEHLER: Ein Scanbild konnte nicht gespeichert werden. Bitte prüfen Sie den freien Speicherplatz und scannen Sie erneut.</translation>
    </message>
</context>
</TS>
