<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>錯誤：無法從 %1 刪除上次掃描的檔案。請將該資料夾設為可寫入，然後選擇「新掃描」。</translation>
    </message>
</context>
</TS>
