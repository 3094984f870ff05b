<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Étalonnage terminé : vous pouvez retirer la mire d'étalonnage et commencer à numériser.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Vérifiez que l'aperçu montre correctement la mire d'étalonnage (comme à droite). Si c'est le cas, cliquez sur « ÉTALONNER » pour lancer l'étalonnage.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>ÉTALONNER</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>Étalonnage en cours, veuillez patienter 3 à 5 minutes.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>Étalonnage...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>Étalonnage... veuillez patienter 3 à 5 min</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Étalonnage</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>Étalonnage terminé : vous pouvez retirer la mire d'étalonnage et commencer à numériser.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>L'étalonnage a échoué. Vérifiez que tout est correctement installé, puis réessayez.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>Annuler l'étalonnage</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>Vérifiez que l'aperçu montre correctement la mire d'étalonnage, puis cliquez sur ÉTALONNER</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>Dégagez le plateau tournant</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>Suivez les instructions du panneau de l'imprimante pour continuer.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>Suivez les instructions du panneau de l'imprimante.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>Placez le fond de numérisation et la mire d'étalonnage sur le plateau tournant.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Retirez tout objet du plateau tournant.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>RÉESSAYER</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>Le plateau tournant revient à sa position initiale, veuillez patienter...</translation>
    </message>
</context>
</TS>
