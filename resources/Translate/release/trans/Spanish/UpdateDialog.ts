<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>Buscando actualizaciones...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>Descargando archivos</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Tiempo transcurrido:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>Nueva actualización disponible</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ACEPTAR</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>ACTUALIZAR</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color está en la versión más reciente</translation>
    </message>
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>La dirección de descarga no es una dirección de actualización de confianza. No se ha descargado nada.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>La descarga no se completó. ¡Inténtelo de nuevo más tarde!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>La descarga es más grande de lo que puede ser un instalador y se ha detenido.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>No se pudo guardar el instalador en la carpeta Descargas.</translation>
    </message>
</context>
</TS>
