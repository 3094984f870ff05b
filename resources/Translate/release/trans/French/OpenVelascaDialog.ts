<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>Appareil incompatible</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>Si votre imprimante est l'un des modèles ci-dessous, téléchargez et installez Velasca pour utiliser
votre module de numérisation.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>TÉLÉCHARGER Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>Si votre imprimante est l'un des modèles ci-dessous, téléchargez et installez Velasca pour utiliser votre module de numérisation.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>Si votre imprimante est l'un des modèles ci-dessous, ouvrez Velasca pour utiliser votre module de numérisation.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>OUVRIR Velasca</translation>
    </message>
</context>
</TS>
