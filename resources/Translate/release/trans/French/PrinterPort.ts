<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>ERREUR : le port %1 de l'imprimante ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>Un autre programme l'utilise, peut-être VelascaColor lancé une seconde fois. Veuillez fermer ce programme, puis appuyer sur le bouton OK.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>Votre utilisateur n'a pas le droit de l'utiliser. Sous Debian, ajoutez votre utilisateur au groupe « dialout », fermez puis rouvrez votre session, puis appuyez sur le bouton OK.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>Il n'existe plus. Veuillez vérifier le câble USB, puis appuyer sur le bouton OK.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>Ce n'est pas un port série. Veuillez vérifier le câble USB, puis appuyer sur le bouton OK.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>Veuillez rebrancher le câble USB, puis appuyer sur le bouton OK.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>Appuyez sur ANNULER pour continuer sans imprimante.</translation>
    </message>
</context>
</TS>
