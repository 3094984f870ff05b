<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>知っておくべきこと</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>了解</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>今週はヒントを表示しない。</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>物体のディテールや色が多いほど、スキャンの品質は高くなります。</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>最適なスキャンを得るには、すべての画像の明るさとコントラストが同じであることを確認してください。</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>動いている対象物はモデルにできません。</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>反射する物体、透明な物体、模様のない無地の物体は 3D モデルの作成が困難です。</translation>
    </message>
</context>
</TS>
