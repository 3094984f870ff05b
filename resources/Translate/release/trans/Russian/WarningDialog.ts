<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>Чтобы чернильные картриджи не высыхали, когда вы не печатаете, рекомендуем извлечь картриджи и надеть на них защитные колпачки. Так чернила не высохнут и прослужат дольше, пока не используются.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>Следуйте инструкциям на панели принтера и установите модуль сканирования.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>ОБНОВИТЬ СОСТОЯНИЕ</translation>
    </message>
</context>
</TS>
