<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>Pour éviter que vos cartouches d'encre ne sèchent lorsque vous n'imprimez pas, nous vous recommandons de retirer les cartouches d'encre et de remettre leurs capuchons de protection. L'encre est ainsi protégée du dessèchement et dure plus longtemps lorsqu'elle n'est pas utilisée.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>Veuillez suivre les instructions affichées sur le panneau de l'imprimante et installer le module de scan.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>ACTUALISER L'ÉTAT</translation>
    </message>
</context>
</TS>
