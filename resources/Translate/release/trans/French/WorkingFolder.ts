<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>ERREUR : Les fichiers de la dernière numérisation n'ont pas pu être supprimés de %1. Veuillez rendre le dossier accessible en écriture, puis choisir Nouvelle numérisation.</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>ERREUR : Les angles des images de numérisation n'ont pas pu être enregistrés, aucun modèle n'a donc été créé. Veuillez vérifier le dossier de travail de la numérisation, puis numériser à nouveau.</translation>
    </message>
</context>
</TS>
