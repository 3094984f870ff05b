<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Things to Know</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>I GOT IT</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>Do not show tip this week.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>The more details and colors the object has, the better the scan quality will be.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>To get an optimal scan, make sure all the images have the same brightness and contrast.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Moving targets cannot be made into models.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Reflective, transparent and plain untextured objects are hard to turn into 3D models.</translation>
    </message>
</context>
</TS>
