<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>ERREUR : L&apos;imprimante n&apos;a répondu au démarrage du tour qu&apos;après %1 secondes, trop tard pour savoir où se trouvait le plateau tournant à chaque photo ; aucun modèle n&apos;a donc été créé. Veuillez relancer le scan ; si cela se reproduit, redémarrez l&apos;imprimante.</translation>
    </message>
</context>
</TS>
