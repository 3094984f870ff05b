<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Проверка обновлений</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>Поиск обновлений...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Проверка обновлений</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>Загрузка файлов</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Прошло времени:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>Доступно обновление</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>ОБНОВИТЬ</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Установлена последняя версия Velasca Color</translation>
    </message>
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>Адрес загрузки не является надёжным адресом обновлений. Ничего не загружено.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>Загрузка не завершена. Повторите попытку позже!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>Загружаемый файл больше, чем может быть установщик, поэтому загрузка остановлена.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>Не удалось сохранить установщик в папке «Загрузки».</translation>
    </message>
</context>
</TS>
