<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Velasca Color について</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba. 無断転載を禁じます。</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>ファームウェアバージョン</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
