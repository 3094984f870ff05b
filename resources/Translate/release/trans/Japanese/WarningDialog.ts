<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>印刷しないときにインクカートリッジが乾燥しないよう、インクカートリッジを取り外して保管用キャップを取り付けることをお勧めします。使用しない間もインクが乾燥せず、長持ちします。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>プリンターのパネルの指示に従って、スキャンモジュールを取り付けてください。</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>状態を更新</translation>
    </message>
</context>
</TS>
