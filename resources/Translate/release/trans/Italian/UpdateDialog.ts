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
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>L'indirizzo di download non è un indirizzo di aggiornamento attendibile. Non è stato scaricato nulla.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>Il download non è stato completato. Riprova più tardi!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>Il download è più grande di quanto possa essere un programma di installazione ed è stato interrotto.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>Impossibile salvare il programma di installazione nella cartella Download.</translation>
    </message>
</context>
</TS>
