<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>ОШИБКА: Не удалось удалить файлы последнего сканирования из %1. Сделайте папку доступной для записи, затем выберите «Новое сканирование».</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>ОШИБКА: Не удалось сохранить углы снимков сканирования, поэтому модель не создана. Проверьте рабочую папку сканирования и повторите сканирование.</translation>
    </message>
</context>
</TS>
