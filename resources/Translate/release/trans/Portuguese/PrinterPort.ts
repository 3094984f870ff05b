<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>ERRO: Não é possível abrir a porta %1 da impressora.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Outro programa está a utilizá-la, talvez o VelascaColor iniciado uma segunda vez. Feche esse programa e, em seguida, prima o botão OK.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>O seu utilizador não tem permissão para a utilizar. No Debian, adicione o seu utilizador ao grupo &quot;dialout&quot;, termine a sessão e inicie-a novamente e, em seguida, prima o botão OK.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>Já não existe. Verifique o cabo USB e, em seguida, prima o botão OK.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>Não é uma porta série. Verifique o cabo USB e, em seguida, prima o botão OK.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Volte a ligar o cabo USB e, em seguida, prima o botão OK.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Prima CANCELAR para continuar sem impressora.</translation>
    </message>
</context>
</TS>
