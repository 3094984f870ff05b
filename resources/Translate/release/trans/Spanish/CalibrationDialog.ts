<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibración completada: puede retirar el tablero de calibración y empezar a escanear.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Compruebe que la vista previa muestra correctamente el tablero de calibración (como a la derecha). Si es correcto, haga clic en «CALIBRAR» para realizar la calibración.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>CALIBRAR</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>Calibrando, espere de 3 a 5 minutos.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>Calibrando...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>Calibrando... espere de 3 a 5 min</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>Calibración completada: puede retirar el tablero de calibración y empezar a escanear.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>La calibración ha fallado. Compruebe que todo está bien instalado e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>Cancelar calibración</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>Compruebe que la vista previa muestra correctamente el tablero de calibración y haga clic en CALIBRAR</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>Despeje la plataforma giratoria</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>Siga las instrucciones del panel de la impresora para continuar.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>Siga las instrucciones del panel de la impresora.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>Coloque el panel de fondo y el tablero de calibración sobre la plataforma giratoria.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Retire cualquier objeto de la plataforma giratoria.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>REINTENTAR</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>La plataforma giratoria está volviendo a su posición inicial, espere...</translation>
    </message>
</context>
</TS>
