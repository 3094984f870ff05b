<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>Recherche de mises à jour...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>Téléchargement des fichiers</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Temps écoulé :</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>Nouvelle mise à jour disponible</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>METTRE À JOUR</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color est à jour</translation>
    </message>
</context>
</TS>
