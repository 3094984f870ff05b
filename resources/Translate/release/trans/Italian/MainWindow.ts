<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>MainWindow</name>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Informazioni su Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibrazione</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>Nuova scansione</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Cose da sapere</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCANSIONA</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Luce ambiente</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Tenue</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Intensa</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Eccellente</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzata</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Rimuovere tutti gli oggetti dalla piattaforma girevole.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Fotocamera 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Fotocamera 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>Generazione della nuvola di punti..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Generazione della nuvola di punti in corso. Attendere.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Risultato della scansione</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>ESCI</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ACCEDI</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Informazioni sul modello</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Lunghezza</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Vertici</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Facce</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Data di creazione</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Tempo trascorso</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RIPRISTINA</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULLA</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrasto</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Tenere premuto il tasto sinistro del mouse per tracciare una linea. Dopo averla tracciata, spostare il cursore sulla parte da tagliare.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Impostazioni fotocamera</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scansiona</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistra</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destra</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Basso</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Fronte</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retro</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Informazioni sull'oggetto</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Taglia</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Fare clic per eliminare la selezione colorata</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Fare clic per invertire la selezione colorata</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>Apri oggetto 3D</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>File mesh a colori (*.obj);;File mesh (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Esporta mesh</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>File STL (*.stl);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>File OBJ (*.obj);;File STL (*.stl);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>Non scollegare il cavo USB.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Posizionare l'oggetto da scansionare sulla piattaforma girevole.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Scansione in corso, non spostare l'oggetto.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Generazione della mesh del modello in corso. Attendere.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Tenere premuto il pulsante destro del mouse per ruotare l'oggetto.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Usare la rotellina del mouse per ingrandire o ridurre.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>Impossibile mostrare la texture; il modello è disegnato in un solo colore.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>Il modello usa più texture, che non possono essere mostrate insieme; viene mostrato e salvato senza di esse.</translation>
    </message>
</context>
</TS>
