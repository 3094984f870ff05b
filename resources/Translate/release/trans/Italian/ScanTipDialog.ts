<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra di dialogo</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Cose da sapere</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>HO CAPITO</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>Non mostrare i suggerimenti questa settimana.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>Più dettagli e colori ha l'oggetto, migliore sarà la qualità della scansione.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>Per una scansione ottimale, assicurarsi che tutte le immagini abbiano la stessa luminosità e lo stesso contrasto.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Gli oggetti in movimento non possono essere trasformati in modelli.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Gli oggetti riflettenti, trasparenti e lisci senza texture sono difficili da trasformare in modelli 3D.</translation>
    </message>
</context>
</TS>
