<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Inkompatibles Gerät</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>Wenn Ihr Drucker eines der folgenden Modelle ist, laden Sie Velasca herunter und installieren Sie es,
um Ihr Scanmodul zu verwenden.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>Velasca HERUNTERLADEN</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>Wenn Ihr Drucker eines der folgenden Modelle ist, laden Sie Velasca herunter und installieren Sie es, um Ihr Scanmodul zu verwenden.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>Wenn Ihr Drucker eines der folgenden Modelle ist, öffnen Sie Velasca, um Ihr Scanmodul zu verwenden.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>Velasca ÖFFNEN</translation>
    </message>
</context>
</TS>
