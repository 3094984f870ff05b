<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>ERRORE: impossibile aprire la porta %1 della stampante.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Un altro programma la sta usando, forse VelascaColor avviato una seconda volta. Chiudere quel programma, quindi premere il pulsante OK.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>L'utente non ha il permesso di usarla. Su Debian, aggiungere l'utente al gruppo &quot;dialout&quot;, uscire e rientrare nella sessione, quindi premere il pulsante OK.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>Non è più presente. Controllare il cavo USB, quindi premere il pulsante OK.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>Non è una porta seriale. Controllare il cavo USB, quindi premere il pulsante OK.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Ricollegare il cavo USB, quindi premere il pulsante OK.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Premere ANNULLA per continuare senza stampante.</translation>
    </message>
</context>
</TS>
