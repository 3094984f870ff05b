<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Über Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>Neuer Scan</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Wissenswertes</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCANNEN</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Umgebungslicht</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Gedämpft</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Exzellent</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Entfernen Sie alle Gegenstände vom Drehteller.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Kamera 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Kamera 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>Punktwolke wird erzeugt..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Punktwolke wird erzeugt. Bitte warten.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Scan-Ergebnis</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>ABMELDEN</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ANMELDEN</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Modellinformationen</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Eckpunkte</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Flächen</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Erstellt am</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>ZURÜCKSETZEN</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Halten Sie die linke Maustaste gedrückt, um eine Linie zu zeichnen. Bewegen Sie danach den Mauszeiger auf den Teil, den Sie abschneiden möchten.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Kameraeinstellungen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scannen</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Objektinformationen</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Schneiden</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Klicken, um die farbige Auswahl zu löschen</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Klicken, um die farbige Auswahl umzukehren</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>3D-Objekt öffnen</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>Farbige Netzdatei (*.obj);;Netzdatei (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Netz exportieren</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>STL-Datei (*.stl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>OBJ-Datei (*.obj);;STL-Datei (*.stl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>Ziehen Sie das USB-Kabel nicht ab.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Stellen Sie das zu scannende Objekt auf den Drehteller.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Scanvorgang läuft, bitte bewegen Sie das Objekt nicht.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Modell wird vernetzt. Bitte warten.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Halten Sie die rechte Maustaste gedrückt, um das Objekt zu drehen.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Mit dem Mausrad vergrößern oder verkleinern Sie die Ansicht.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>Die Textur kann nicht angezeigt werden; das Modell wird einfarbig dargestellt.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>Das Modell verwendet mehrere Texturen, die nicht zusammen angezeigt werden können; es wird ohne sie angezeigt und gespeichert.</translation>
    </message>
</context>
</TS>
