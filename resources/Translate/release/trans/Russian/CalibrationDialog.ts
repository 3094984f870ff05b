<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Калибровка завершена: можно убрать калибровочную доску и начать сканирование.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Убедитесь, что на экране предпросмотра правильно видна калибровочная доска (как справа). Если всё верно, нажмите «КАЛИБРОВАТЬ», чтобы начать калибровку.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>КАЛИБРОВАТЬ</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>Идёт калибровка, подождите 3–5 минут.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>Калибровка...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>Калибровка... подождите 3–5 мин</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>Калибровка завершена: можно убрать калибровочную доску и начать сканирование.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>Калибровка не удалась. Проверьте, всё ли установлено правильно, и повторите попытку.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>Отменить калибровку</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>Убедитесь, что на экране предпросмотра правильно видна калибровочная доска, и нажмите «КАЛИБРОВАТЬ»</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>Освободите поворотный стол</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>Чтобы продолжить, следуйте указаниям на панели принтера.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>Следуйте указаниям на панели принтера.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>Поставьте фоновую панель и калибровочную доску на поворотный стол.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Уберите все предметы с поворотного стола.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>ПОВТОРИТЬ</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>Поворотный стол возвращается в исходное положение, подождите...</translation>
    </message>
</context>
</TS>
