<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>Damit Ihre Tintenpatronen nicht eintrocknen, wenn Sie nicht drucken, empfehlen wir, die Tintenpatronen zu entnehmen und wieder mit ihren Schutzkappen zu verschließen. So trocknet die Tinte nicht aus und hält länger, solange sie nicht benutzt wird.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>Bitte folgen Sie den Anweisungen auf dem Druckerdisplay und setzen Sie das Scanmodul ein.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>STATUS AKTUALISIEREN</translation>
    </message>
</context>
</TS>
