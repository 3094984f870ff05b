<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>Please connect a scanner</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>Please connect a scanner. Then press OK button.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: Please DO NOT unplug USB.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Please install the scan module. Then press [PROCEED] on the printer panel.</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>Calibration parameters are abnormal. Please calibrate again.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
