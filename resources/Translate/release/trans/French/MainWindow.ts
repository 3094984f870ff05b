<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>À propos de Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Étalonnage</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>Nouvelle numérisation</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>À savoir</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>NUMÉRISER</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Lumière ambiante</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Lumineux</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excellente</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Retirez tout objet du plateau tournant.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Caméra 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Caméra 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>Génération du nuage de points..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Génération du nuage de points. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Résultat de la numérisation</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>DÉCONNEXION</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>CONNEXION</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Informations sur le modèle</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Logiciel</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Sommets</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Temps écoulé</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RÉINITIALISER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Maintenez le bouton gauche de la souris enfoncé pour tracer une ligne. Ensuite, placez le curseur sur la partie que vous souhaitez couper.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Réglages de la caméra</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Numériser</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vue</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Dessus</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Dessous</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Informations sur l'objet</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Cliquez pour supprimer la sélection colorée</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Cliquez pour inverser la sélection colorée</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>Ouvrir un objet 3D</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>Fichier de maillage couleur (*.obj);;Fichier de maillage (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Exporter le maillage</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>Fichier STL (*.stl);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>Fichier OBJ (*.obj);;Fichier STL (*.stl);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>Ne débranchez pas le câble USB.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Placez l'objet à numériser sur le plateau tournant.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Numérisation en cours, veuillez ne pas déplacer l'objet.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Maillage du modèle en cours. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Maintenez le bouton droit de la souris enfoncé pour faire pivoter l'objet.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Utilisez la molette de la souris pour zoomer ou dézoomer.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>La texture ne peut pas être affichée ; le modèle est dessiné d&apos;une seule couleur.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>Le modèle utilise plusieurs textures, qui ne peuvent pas être affichées ensemble ; il est affiché et enregistré sans elles.</translation>
    </message>
</context>
</TS>
