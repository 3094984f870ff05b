<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>错误：无法从 %1 删除上次扫描的文件。请将该文件夹设为可写，然后选择“新建扫描”。</translation>
    </message>
</context>
</TS>
