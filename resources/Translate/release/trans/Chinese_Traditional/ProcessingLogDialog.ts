<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>ProcessingLogDialog</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
</context>
</TS>
