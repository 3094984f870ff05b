<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>ERROR: Conecte un escáner</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>ERROR: Conecte un escáner. Después pulse el botón OK.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>ERROR: Impresora desconectada
1. Cierre VelascaColor.
2. Apague la impresora cuando la plataforma giratoria se haya detenido.
3. Vuelva a conectar el USB y encienda la impresora.
4. Abra VelascaColor y ya podrá escanear.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>ERROR: Cámara inferior desconectada</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>ERROR: Cámara superior desconectada</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>ERROR: Cámaras inferior y superior desconectadas</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>Coloque el objeto que desea escanear sobre la plataforma giratoria.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Pulse Intro para confirmar el área que desea recortar.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Escaneando; no mueva el objeto.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Generando la nube de puntos. Espere, por favor.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Generando la malla del modelo. Espere, por favor.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>La calidad del escaneo no es óptima; vuelva a escanear el objeto.
Sugerencia:
1. Vuelva a ajustar la configuración: calidad, parámetros, iluminación, tamaño de recorte, etc.
2. Es posible que el objeto no sea adecuado para escanear, por ejemplo si no tiene rasgos destacados, tiene demasiadas partes largas y estrechas o es de metal o de un material semitransparente. Se recomienda cambiar a otro objeto.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>La calidad del escaneo no es óptima; vuelva a escanear el objeto.
Sugerencia:
  1. Vuelva a ajustar la configuración: calidad, parámetros, iluminación, tamaño de recorte, etc.
  2. Es posible que el objeto no sea adecuado para escanear, por ejemplo si no tiene rasgos destacados, tiene demasiadas partes largas y estrechas o es de metal o de un material semitransparente. Se recomienda cambiar a otro objeto.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: NO desconecte el USB.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>ERROR: Error de FW al volver a la posición inicial. Reinicie el ordenador y el escáner</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>ERROR: Error de FW de la luz superior. Reinicie el ordenador y el escáner, y compruebe la luz LED superior</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>ERROR: Error de FW de la luz de fondo. Reinicie el ordenador y el escáner, y compruebe la luz LED de fondo</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>ERROR: Error de FW de la luz de la cámara. Reinicie el ordenador y el escáner, y compruebe la luz LED de la cámara</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>ERROR: Error de FW de la plataforma giratoria.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>Error de señal. Reinicie el ordenador y la impresora.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Instale el módulo de escaneo. Después pulse [PROCEED] en el panel de la impresora</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>Los parámetros de calibración son anómalos. Vuelva a realizar la calibración.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>Generando malla...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>Generando nube de puntos...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>Cancelando. Espere, por favor</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>Formato ilegible</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>No se pudo exportar la malla</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>ERROR: no hay ninguna reconstrucción disponible. Vuelva a instalar VelascaColor.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>ERROR: Las imágenes no cubren la vuelta completa (el ordenador estaba demasiado ocupado para tomarlas a tiempo), por lo que no se creó ningún modelo. Cierre otros programas y vuelva a escanear.</translation>
    </message>
</context>
</TS>
