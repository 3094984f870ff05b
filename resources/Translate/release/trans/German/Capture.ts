<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>FEHLER: Der Drucker hat den Start der Drehung erst nach %1 Sekunden beantwortet, zu spät, um zu wissen, wo der Drehteller bei jedem Bild stand; daher wurde kein Modell erstellt. Bitte scannen Sie erneut; wenn dies wieder geschieht, starten Sie den Drucker neu.</translation>
    </message>
</context>
</TS>
