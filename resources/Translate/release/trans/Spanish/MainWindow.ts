<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Acerca de Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>Nuevo escaneo</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Información importante</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>ESCANEAR</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Luz ambiental</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Tenue</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Brillante</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excelente</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Retire cualquier objeto de la plataforma giratoria.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Cámara 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Cámara 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>Generando nube de puntos..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Generando nube de puntos. Espere, por favor.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Resultado del escaneo</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>CERRAR SESIÓN</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>INICIAR SESIÓN</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Información del modelo</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Anchura</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Vértices</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Caras</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Fecha de creación</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Tiempo transcurrido</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESTABLECER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Mantenga pulsado el botón izquierdo del ratón para dibujar una línea. Después, mueva el cursor a la parte que desea cortar.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Ajustes de cámara</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Escanear</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Frente</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Información del objeto</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Haga clic para eliminar la selección coloreada</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Haga clic para invertir la selección coloreada</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>Abrir objeto 3D</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>Archivo de malla en color (*.obj);;Archivo de malla (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Exportar malla</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>Archivo STL (*.stl);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>Archivo OBJ (*.obj);;Archivo STL (*.stl);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>No desconecte el cable USB.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Coloque el objeto que desea escanear sobre la plataforma giratoria.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Escaneando; no mueva el objeto.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Generando la malla del modelo. Espere, por favor.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Mantenga pulsado el botón derecho del ratón para girar el objeto.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Use la rueda del ratón para acercar o alejar.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>No se puede mostrar la textura; el modelo se dibuja en un solo color.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>El modelo usa varias texturas, que no se pueden mostrar juntas; se muestra y se guarda sin ellas.</translation>
    </message>
</context>
</TS>
