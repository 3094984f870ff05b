<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Wissenswertes</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>VERSTANDEN</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>Tipps diese Woche nicht mehr anzeigen.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>Je mehr Details und Farben das Objekt hat, desto besser wird die Scanqualität.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>Für einen optimalen Scan müssen alle Bilder die gleiche Helligkeit und den gleichen Kontrast haben.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Bewegte Objekte können nicht zu Modellen verarbeitet werden.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Aus spiegelnden, transparenten und einfarbigen Objekten ohne Textur lassen sich nur schwer 3D-Modelle erstellen.</translation>
    </message>
</context>
</TS>
