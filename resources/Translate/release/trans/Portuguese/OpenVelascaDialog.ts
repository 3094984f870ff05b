<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Dispositivo incompatível</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>Se a sua impressora for um dos modelos abaixo, transfira e instale o Velasca para utilizar
o seu módulo de digitalização.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>TRANSFERIR Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>Se a sua impressora for um dos modelos abaixo, transfira e instale o Velasca para utilizar o seu módulo de digitalização.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>Se a sua impressora for um dos modelos abaixo, abra o Velasca para utilizar o seu módulo de digitalização.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>ABRIR Velasca</translation>
    </message>
</context>
</TS>
