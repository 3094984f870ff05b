<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra di dialogo</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Dispositivo non compatibile</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>Se la stampante è uno dei modelli seguenti, scarica e installa Velasca per usare
il modulo di scansione.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>SCARICA Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>Se la stampante è uno dei modelli seguenti, scarica e installa Velasca per usare il modulo di scansione.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>Se la stampante è uno dei modelli seguenti, apri Velasca per usare il modulo di scansione.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>APRI Velasca</translation>
    </message>
</context>
</TS>
