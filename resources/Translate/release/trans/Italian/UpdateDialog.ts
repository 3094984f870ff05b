<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>ANNULLA</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>Verifica degli aggiornamenti...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>Download dei file</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Tempo trascorso:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>Nuovo aggiornamento disponibile</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>AGGIORNA</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color è all'ultima versione</translation>
    </message>
</context>
</TS>
