<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>ERRORE: La stampante ha risposto all&apos;avvio del giro solo dopo %1 secondi, troppo tardi per sapere dove si trovava il piatto rotante a ogni immagine, quindi non è stato creato alcun modello. Ripetere la scansione; se succede di nuovo, riavviare la stampante.</translation>
    </message>
</context>
</TS>
