<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>注意事項</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>我知道了</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>本週不再顯示提示。</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>物體的細節與色彩越豐富，掃描品質就越好。</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>為獲得最佳掃描效果，請確保所有影像的亮度與對比度一致。</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>移動中的物體無法製作成模型。</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>反光、透明及無紋理的素面物體難以建立 3D 模型。</translation>
    </message>
</context>
</TS>
