<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Incompatible Device</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>If your printer is one of below, please download and install Velasca to use
your scan module.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>DOWNLOAD Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>If your printer is one of below, please download and install Velasca to use your scan module.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>If your printer is one of below, please open Velasca to use your scan module.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>OPEN Velasca</translation>
    </message>
</context>
</TS>
