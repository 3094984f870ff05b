<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>ERROR: No se pudieron eliminar los archivos del último escaneo de %1. Haga que la carpeta tenga permiso de escritura y luego elija Nuevo escaneo.</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>ERROR: No se pudieron guardar los ángulos de las imágenes del escaneo, por lo que no se creó ningún modelo. Compruebe la carpeta de trabajo del escaneo y vuelva a escanear.</translation>
    </message>
</context>
</TS>
