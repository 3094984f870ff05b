<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>Para evitar que los cartuchos de tinta se sequen cuando no imprime, le recomendamos retirar los cartuchos de tinta y volver a colocar sus tapas de almacenamiento. Así la tinta no se seca y dura más tiempo cuando no se usa.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>Siga las instrucciones del panel de la impresora e instale el módulo de escaneo.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>ACTUALIZAR ESTADO</translation>
    </message>
</context>
</TS>
