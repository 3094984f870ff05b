<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>注意事项</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>我知道了</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>本周不再显示提示。</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>物体的细节和色彩越丰富，扫描质量就越好。</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>为获得最佳扫描效果，请确保所有图像的亮度和对比度一致。</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>移动中的物体无法制作成模型。</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>反光、透明和无纹理的素面物体难以创建 3D 模型。</translation>
    </message>
</context>
</TS>
