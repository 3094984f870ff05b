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
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>L'adresse de téléchargement n'est pas une adresse de mise à jour fiable. Rien n'a été téléchargé.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>Le téléchargement n'a pas abouti. Veuillez réessayer plus tard !</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>Le téléchargement dépasse la taille possible d'un programme d'installation et a été arrêté.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>Le programme d'installation n'a pas pu être enregistré dans le dossier Téléchargements.</translation>
    </message>
</context>
</TS>
