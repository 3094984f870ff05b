<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>ERROR: No se puede abrir el puerto %1 de la impresora.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Otro programa lo está usando, quizá VelascaColor iniciado por segunda vez. Cierre ese programa y después pulse el botón ACEPTAR.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>Su usuario no tiene permiso para usarlo. En Debian, añada su usuario al grupo &quot;dialout&quot;, cierre la sesión y vuelva a iniciarla, y después pulse el botón ACEPTAR.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>Ya no existe. Compruebe el cable USB y después pulse el botón ACEPTAR.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>No es un puerto serie. Compruebe el cable USB y después pulse el botón ACEPTAR.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Vuelva a conectar el cable USB y después pulse el botón ACEPTAR.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Pulse CANCELAR para continuar sin impresora.</translation>
    </message>
</context>
</TS>
