<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Información útil</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>ENTENDIDO</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>No mostrar consejos esta semana.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>Cuantos más detalles y colores tenga el objeto, mejor será la calidad del escaneo.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>Para obtener un escaneo óptimo, asegúrese de que todas las imágenes tengan el mismo brillo y contraste.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Los objetos en movimiento no se pueden convertir en modelos.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Los objetos reflectantes, transparentes y lisos sin textura son difíciles de convertir en modelos 3D.</translation>
    </message>
</context>
</TS>
