<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>ERRORE: collegare uno scanner</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>ERRORE: collegare uno scanner, quindi premere il pulsante OK.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>ERRORE: stampante scollegata
1. Chiudere VelascaColor.
2. Spegnere la stampante dopo che la piattaforma girevole si è fermata.
3. Ricollegare il cavo USB e accendere la stampante.
4. Aprire VelascaColor: tutto è pronto per la scansione.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>ERRORE: fotocamera inferiore scollegata</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>ERRORE: fotocamera superiore scollegata</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>ERRORE: fotocamere inferiore e superiore scollegate</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>Posizionare l'oggetto da scansionare sulla piattaforma girevole.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Premere Invio per confermare l'area da ritagliare.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Scansione in corso, non spostare l'oggetto.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Generazione della nuvola di punti in corso. Attendere.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Generazione della mesh del modello in corso. Attendere.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>La qualità della scansione non è ottimale, ripetere la scansione dell'oggetto.
Suggerimento:
1. Regolare nuovamente le impostazioni, ad esempio qualità, parametri, illuminazione, dimensioni di ritaglio e così via.
2. L'oggetto potrebbe non essere adatto alla scansione, ad esempio perché privo di caratteristiche evidenti, con troppe parti lunghe e sottili, oppure in metallo o in materiale semitrasparente: si consiglia di scegliere un altro oggetto.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>La qualità della scansione non è ottimale, ripetere la scansione dell'oggetto.
Suggerimento:
  1. Regolare nuovamente le impostazioni, ad esempio qualità, parametri, illuminazione, dimensioni di ritaglio e così via.
  2. L'oggetto potrebbe non essere adatto alla scansione, ad esempio perché privo di caratteristiche evidenti, con troppe parti lunghe e sottili, oppure in metallo o in materiale semitrasparente: si consiglia di scegliere un altro oggetto.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: NON scollegare l'USB.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>ERRORE: errore FW di ritorno all'origine. Riavviare il computer e lo scanner</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>ERRORE: errore FW della luce superiore. Riavviare il computer e lo scanner e controllare la luce LED superiore</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>ERRORE: errore FW della luce di sfondo. Riavviare il computer e lo scanner e controllare la luce LED di sfondo</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>ERRORE: errore FW della luce della fotocamera. Riavviare il computer e lo scanner e controllare la luce LED della fotocamera</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>ERRORE: errore FW della piattaforma girevole.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>Errore di segnale. Riavviare il computer e la stampante.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Installare il modulo di scansione, quindi premere [PROCEED] sul pannello della stampante</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>I parametri di calibrazione sono anomali. Ripetere la calibrazione.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>Generazione mesh...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>Generazione nuvola di punti...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>Annullamento in corso. Attendere</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>Formato illeggibile</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>Impossibile esportare la mesh</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>ERRORE: nessuna ricostruzione disponibile. Reinstallare VelascaColor.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>ERRORE: Le immagini non coprono l&apos;intero giro (il computer era troppo occupato per acquisirle in tempo), quindi non è stato creato alcun modello. Chiudere gli altri programmi e ripetere la scansione.</translation>
    </message>
</context>
</TS>
