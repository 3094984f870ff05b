<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>为防止墨盒在不打印时干涸，建议取出墨盒并盖回储存盖。这样可以防止墨水干涸，并在不使用时延长其使用寿命。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>请按照打印机面板上的说明安装扫描模块。</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>刷新状态</translation>
    </message>
</context>
</TS>
