<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>À propos de Velasca Color</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba. Tous droits réservés.</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Version FW</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>N° de série</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
