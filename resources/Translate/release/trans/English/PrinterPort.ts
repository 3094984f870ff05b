<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>ERROR: The printer's port %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>It is no longer there. Please check the USB cable, then press OK button.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>It is not a serial port. Please check the USB cable, then press OK button.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Please reconnect the USB cable, then press OK button.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Press CANCEL to go on without a printer.</translation>
    </message>
</context>
</TS>
