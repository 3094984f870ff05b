<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Acerca do Velasca Color</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba. Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>Versão de FW</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>N.º de série</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
