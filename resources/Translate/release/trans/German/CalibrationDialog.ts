<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Kalibrierung abgeschlossen. Sie können die Kalibrierplatte entfernen und mit dem Scannen beginnen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Prüfen Sie, ob die Vorschau die Kalibrierplatte richtig zeigt (wie rechts abgebildet). Wenn ja, klicken Sie auf „KALIBRIEREN“, um die Kalibrierung zu starten.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>KALIBRIEREN</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>Kalibrierung läuft, bitte warten Sie 3–5 Minuten.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>Kalibrierung...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>Kalibrierung... bitte 3–5 Min. warten</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>Kalibrierung abgeschlossen. Sie können die Kalibrierplatte entfernen und mit dem Scannen beginnen.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>Die Kalibrierung ist fehlgeschlagen. Prüfen Sie, ob alles richtig eingesetzt ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>Kalibrierung abbrechen</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>Prüfen Sie, ob die Vorschau die Kalibrierplatte richtig zeigt, und klicken Sie auf KALIBRIEREN</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>Drehteller freiräumen</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>Folgen Sie zum Fortfahren den Anweisungen auf dem Druckerdisplay.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>Folgen Sie den Anweisungen auf dem Druckerdisplay.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>Stellen Sie die Scan-Rückwand und die Kalibrierplatte auf den Drehteller.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Entfernen Sie alle Gegenstände vom Drehteller.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>ERNEUT VERSUCHEN</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>Der Drehteller fährt in die Ausgangsstellung, bitte warten...</translation>
    </message>
</context>
</TS>
