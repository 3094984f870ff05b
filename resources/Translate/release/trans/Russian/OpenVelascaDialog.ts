<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Несовместимое устройство</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>Если ваш принтер — одна из моделей ниже, загрузите и установите Velasca, чтобы использовать
модуль сканирования.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>ЗАГРУЗИТЬ Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>Если ваш принтер — одна из моделей ниже, загрузите и установите Velasca, чтобы использовать модуль сканирования.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>Если ваш принтер — одна из моделей ниже, откройте Velasca, чтобы использовать модуль сканирования.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>ОТКРЫТЬ Velasca</translation>
    </message>
</context>
</TS>
