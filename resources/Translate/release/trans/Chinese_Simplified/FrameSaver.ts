<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>错误：无法保存扫描图片。请检查可用磁盘空间，然后重新扫描。</translation>
    </message>
</context>
</TS>
