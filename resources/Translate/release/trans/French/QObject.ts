<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>ERREUR : veuillez connecter un scanner</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>ERREUR : veuillez connecter un scanner, puis appuyer sur le bouton OK.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>ERREUR : imprimante déconnectée
1. Veuillez fermer VelascaColor.
2. Éteignez l'imprimante une fois le plateau tournant arrêté.
3. Rebranchez le câble USB et allumez l'imprimante.
4. Ouvrez VelascaColor : tout est prêt pour la numérisation.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>ERREUR : caméra inférieure déconnectée</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>ERREUR : caméra supérieure déconnectée</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>ERREUR : caméras inférieure et supérieure déconnectées</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>Placez l'objet à numériser sur le plateau tournant.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Appuyez sur Entrée pour confirmer la zone à recadrer.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Numérisation en cours, veuillez ne pas déplacer l'objet.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Génération du nuage de points. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Maillage du modèle en cours. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>La qualité de la numérisation n'est pas optimale, veuillez numériser à nouveau l'objet.
Conseil :
1. Réajustez les paramètres, tels que la qualité, les réglages, l'éclairage, la taille de découpe, etc.
2. L'objet ne se prête peut-être pas à la numérisation, par exemple s'il n'a pas de caractéristiques marquées, s'il comporte trop de parties longues et fines, ou s'il est en métal ou en matériau semi-transparent ; il est recommandé de choisir un autre objet.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>La qualité de la numérisation n'est pas optimale, veuillez numériser à nouveau l'objet.
Conseil :
  1. Réajustez les paramètres, tels que la qualité, les réglages, l'éclairage, la taille de découpe, etc.
  2. L'objet ne se prête peut-être pas à la numérisation, par exemple s'il n'a pas de caractéristiques marquées, s'il comporte trop de parties longues et fines, ou s'il est en métal ou en matériau semi-transparent ; il est recommandé de choisir un autre objet.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT : veuillez NE PAS débrancher l'USB.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>ERREUR : erreur FW de retour à l'origine. Veuillez redémarrer votre ordinateur et le scanner</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>ERREUR : erreur FW de l'éclairage supérieur. Veuillez redémarrer votre ordinateur et le scanner, et vérifier l'éclairage LED supérieur</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>ERREUR : erreur FW de l'éclairage d'arrière-plan. Veuillez redémarrer votre ordinateur et le scanner, et vérifier l'éclairage LED d'arrière-plan</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>ERREUR : erreur FW de l'éclairage de la caméra. Veuillez redémarrer votre ordinateur et le scanner, et vérifier l'éclairage LED de la caméra</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>ERREUR : erreur FW du plateau tournant.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>Erreur de signal. Veuillez redémarrer votre ordinateur et l'imprimante.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Veuillez installer le module de numérisation, puis appuyer sur [PROCEED] sur le panneau de l'imprimante</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>Les paramètres d'étalonnage sont anormaux. Veuillez refaire l'étalonnage.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>Maillage...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>Génération du nuage de points...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>Annulation en cours. Veuillez patienter</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>Format illisible</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>Échec de l'exportation du maillage</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>ERREUR : aucune reconstruction n'est disponible. Veuillez réinstaller VelascaColor.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>ERREUR : Les photos ne couvrent pas tout le tour (l&apos;ordinateur était trop occupé pour les prendre à temps), aucun modèle n&apos;a donc été créé. Veuillez fermer les autres programmes et relancer le scan.</translation>
    </message>
</context>
</TS>
