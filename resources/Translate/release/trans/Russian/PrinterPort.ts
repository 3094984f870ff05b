<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>ОШИБКА: не удаётся открыть порт принтера %1.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Его использует другая программа, возможно, повторно запущенная VelascaColor. Закройте эту программу, затем нажмите кнопку ОК.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>У вашего пользователя нет прав на его использование. В Debian добавьте пользователя в группу «dialout», выйдите из системы и войдите снова, затем нажмите кнопку ОК.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>Порт больше не существует. Проверьте USB-кабель, затем нажмите кнопку ОК.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>Это не последовательный порт. Проверьте USB-кабель, затем нажмите кнопку ОК.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Переподключите USB-кабель, затем нажмите кнопку ОК.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Нажмите ОТМЕНА, чтобы продолжить без принтера.</translation>
    </message>
</context>
</TS>
