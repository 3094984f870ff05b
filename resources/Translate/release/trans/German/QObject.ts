<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>FEHLER: Bitte schließen Sie einen Scanner an</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>FEHLER: Bitte schließen Sie einen Scanner an. Drücken Sie dann die Schaltfläche OK.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>FEHLER: Drucker getrennt
1. Bitte schließen Sie VelascaColor.
2. Schalten Sie den Drucker aus, nachdem der Drehteller angehalten hat.
3. Verbinden Sie das USB-Kabel erneut und schalten Sie den Drucker ein.
4. Öffnen Sie VelascaColor, dann ist alles zum Scannen bereit.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>FEHLER: Untere Kamera getrennt</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>FEHLER: Obere Kamera getrennt</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>FEHLER: Untere und obere Kamera getrennt</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>Stellen Sie das zu scannende Objekt auf den Drehteller.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Drücken Sie die Eingabetaste, um den zuzuschneidenden Bereich zu bestätigen.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Scanvorgang läuft, bitte bewegen Sie das Objekt nicht.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Punktwolke wird erzeugt. Bitte warten.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Modell wird vernetzt. Bitte warten.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>Die Scanqualität ist nicht optimal, bitte scannen Sie das Objekt erneut.
Hinweis:
1. Passen Sie die Einstellungen neu an, z. B. Qualität, Parameter, Beleuchtung, Zuschnittgröße usw.
2. Das Objekt ist möglicherweise nicht zum Scannen geeignet, z. B. weil es keine markanten Merkmale, zu viele lange und schmale Teile oder Metall bzw. halbtransparente Materialien aufweist. Es wird empfohlen, ein anderes Objekt zu verwenden.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>Die Scanqualität ist nicht optimal, bitte scannen Sie das Objekt erneut.
Hinweis:
  1. Passen Sie die Einstellungen neu an, z. B. Qualität, Parameter, Beleuchtung, Zuschnittgröße usw.
  2. Das Objekt ist möglicherweise nicht zum Scannen geeignet, z. B. weil es keine markanten Merkmale, zu viele lange und schmale Teile oder Metall bzw. halbtransparente Materialien aufweist. Es wird empfohlen, ein anderes Objekt zu verwenden.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: Bitte USB NICHT abziehen.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>FEHLER: FW-Fehler bei der Referenzfahrt. Bitte starten Sie Computer und Scanner neu</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>FEHLER: FW-Fehler der oberen Beleuchtung. Bitte starten Sie Computer und Scanner neu und prüfen Sie die obere LED-Beleuchtung</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>FEHLER: FW-Fehler der Hintergrundbeleuchtung. Bitte starten Sie Computer und Scanner neu und prüfen Sie die LED-Hintergrundbeleuchtung</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>FEHLER: FW-Fehler der Kamerabeleuchtung. Bitte starten Sie Computer und Scanner neu und prüfen Sie die LED-Kamerabeleuchtung</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>FEHLER: FW-Fehler des Drehtellers.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>Signalfehler. Bitte starten Sie Computer und Drucker neu.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Bitte installieren Sie das Scanmodul. Drücken Sie dann [PROCEED] am Bedienfeld des Druckers</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>Die Kalibrierungsparameter sind fehlerhaft. Bitte kalibrieren Sie erneut.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>Vernetzung...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>Punktwolke wird erzeugt...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>Wird abgebrochen. Bitte warten</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>Nicht lesbares Format</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>Export des Netzes fehlgeschlagen</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>FEHLER: Keine Rekonstruktion verfügbar. Bitte installieren Sie VelascaColor erneut.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>FEHLER: Die Bilder decken nicht die ganze Drehung ab (der Computer war zu ausgelastet, um sie rechtzeitig aufzunehmen), daher wurde kein Modell erstellt. Bitte schließen Sie andere Programme und scannen Sie erneut.</translation>
    </message>
</context>
</TS>
