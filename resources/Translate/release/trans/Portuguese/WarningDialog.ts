<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>Para evitar que os tinteiros sequem quando não está a imprimir, recomendamos que retire os tinteiros e volte a colocar as respetivas tampas de proteção. Assim, a tinta não seca e dura mais tempo quando não é utilizada.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>Siga as instruções no painel da impressora e instale o módulo de digitalização.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>ATUALIZAR ESTADO</translation>
    </message>
</context>
</TS>
