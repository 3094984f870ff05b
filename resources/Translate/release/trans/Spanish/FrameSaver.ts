<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>ERROR: No se pudo guardar una imagen del escaneo. Compruebe el espacio libre en el disco y vuelva a escanear.</translation>
    </message>
</context>
</TS>
