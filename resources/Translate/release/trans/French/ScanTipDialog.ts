<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>À savoir</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>J'AI COMPRIS</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>Ne plus afficher les conseils cette semaine.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>Plus l'objet a de détails et de couleurs, meilleure sera la qualité du scan.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>Pour un scan optimal, assurez-vous que toutes les images ont la même luminosité et le même contraste.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Les objets en mouvement ne peuvent pas être transformés en modèles.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Les objets réfléchissants, transparents ou unis sans texture sont difficiles à transformer en modèles 3D.</translation>
    </message>
</context>
</TS>
