<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>Per evitare che le cartucce d'inchiostro si secchino quando non si stampa, si consiglia di rimuovere le cartucce e di rimettere i tappi di protezione. In questo modo l'inchiostro non si secca e dura più a lungo quando non viene usato.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>Segui le istruzioni sul pannello della stampante e installa il modulo di scansione.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>AGGIORNA STATO</translation>
    </message>
</context>
</TS>
