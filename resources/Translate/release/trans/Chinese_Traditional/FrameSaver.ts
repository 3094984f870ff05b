<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>錯誤：無法儲存掃描圖片。請檢查可用磁碟空間，然後重新掃描。</translation>
    </message>
</context>
</TS>
