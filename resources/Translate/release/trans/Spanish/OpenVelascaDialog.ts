<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Dispositivo incompatible</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>Si su impresora es uno de los modelos siguientes, descargue e instale Velasca para usar
su módulo de escaneo.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>DESCARGAR Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>Si su impresora es uno de los modelos siguientes, descargue e instale Velasca para usar su módulo de escaneo.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>Si su impresora es uno de los modelos siguientes, abra Velasca para usar su módulo de escaneo.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>ABRIR Velasca</translation>
    </message>
</context>
</TS>
