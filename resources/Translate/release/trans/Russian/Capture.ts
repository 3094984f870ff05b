<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>ОШИБКА: Принтер ответил на начало оборота только через %1 с, слишком поздно, чтобы знать, где стоял поворотный стол при каждом снимке, поэтому модель не создана. Повторите сканирование; если это повторится, перезапустите принтер.</translation>
    </message>
</context>
</TS>
