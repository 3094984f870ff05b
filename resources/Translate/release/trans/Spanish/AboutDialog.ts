<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Acerca de Velasca Color</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Versión de FW</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>N.º de serie</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
