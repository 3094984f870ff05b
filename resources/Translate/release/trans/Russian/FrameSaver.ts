<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>ОШИБКА: Не удалось сохранить снимок сканирования. Проверьте свободное место на диске и повторите сканирование.</translation>
    </message>
</context>
</TS>
