<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibrazione completata: puoi rimuovere la tavola di calibrazione e iniziare la scansione.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Controlla che l'anteprima mostri correttamente la tavola di calibrazione (come a destra). Se è corretta, fai clic su «CALIBRA» per eseguire la calibrazione.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>CALIBRA</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>Calibrazione in corso, attendi 3-5 minuti.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>Calibrazione...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>Calibrazione... attendi 3-5 min</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>Calibrazione completata: puoi rimuovere la tavola di calibrazione e iniziare la scansione.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>Calibrazione non riuscita: verifica che tutto sia installato correttamente e riprova.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>Annulla calibrazione</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>Controlla che l'anteprima mostri correttamente la tavola di calibrazione e fai clic su CALIBRA</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>Libera il piatto rotante</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>Per proseguire, segui le istruzioni sul pannello della stampante.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>Segui le istruzioni sul pannello della stampante.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>Posiziona il pannello di fondo e la tavola di calibrazione sul piatto rotante.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Rimuovi qualsiasi oggetto dal piatto rotante.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>RIPROVA</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>Il piatto rotante sta tornando in posizione iniziale, attendi...</translation>
    </message>
</context>
</TS>
