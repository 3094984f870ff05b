<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>关于 Velasca Color</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba。保留所有权利。</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
