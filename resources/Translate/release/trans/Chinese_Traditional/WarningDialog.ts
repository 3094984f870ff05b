<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>為防止墨水匣在不列印時乾涸，建議取出墨水匣並蓋回儲存蓋。這樣可以防止墨水乾涸，並在不使用時延長其使用壽命。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>請依照印表機面板上的說明安裝掃描模組。</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>重新整理狀態</translation>
    </message>
</context>
</TS>
