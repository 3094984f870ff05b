<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>错误：无法从 %1 删除上次扫描的文件。请将该文件夹设为可写，然后选择“新建扫描”。</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>错误：无法保存扫描图片的角度，因此未生成模型。请检查扫描的工作文件夹，然后重新扫描。</translation>
    </message>
</context>
</TS>
