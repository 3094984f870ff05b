<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>ERREUR : Une image de numérisation n'a pas pu être enregistrée. Veuillez vérifier l'espace disque disponible, puis numériser à nouveau.</translation>
    </message>
</context>
</TS>
