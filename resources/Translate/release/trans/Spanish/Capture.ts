<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>ERROR: La impresora respondió al inicio de la vuelta solo después de %1 segundos, demasiado tarde para saber dónde estaba la plataforma giratoria en cada imagen, por lo que no se creó ningún modelo. Vuelva a escanear; si vuelve a ocurrir, reinicie la impresora.</translation>
    </message>
</context>
</TS>
