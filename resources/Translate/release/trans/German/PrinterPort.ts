<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>FEHLER: Der Druckeranschluss %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Ein anderes Programm verwendet ihn, vielleicht ein zum zweiten Mal gestartetes VelascaColor. Bitte schließen Sie dieses Programm und drücken Sie dann die Schaltfläche OK.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>Ihr Benutzer darf ihn nicht verwenden. Fügen Sie unter Debian Ihren Benutzer der Gruppe „dialout“ hinzu, melden Sie sich ab und wieder an und drücken Sie dann die Schaltfläche OK.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>Er ist nicht mehr vorhanden. Bitte prüfen Sie das USB-Kabel und drücken Sie dann die Schaltfläche OK.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>Er ist kein serieller Anschluss. Bitte prüfen Sie das USB-Kabel und drücken Sie dann die Schaltfläche OK.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Bitte schließen Sie das USB-Kabel erneut an und drücken Sie dann die Schaltfläche OK.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Drücken Sie ABBRECHEN, um ohne Drucker fortzufahren.</translation>
    </message>
</context>
</TS>
