<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra di dialogo</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Informazioni su Velasca Color</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba. Tutti i diritti riservati.</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Versione FW</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>N. di serie</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
