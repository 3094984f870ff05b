<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>錯誤：無法從 %1 刪除上次掃描的檔案。請將該資料夾設為可寫入，然後選擇「新掃描」。</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>錯誤：無法儲存掃描圖片的角度，因此未產生模型。請檢查掃描的工作資料夾，然後重新掃描。</translation>
    </message>
</context>
</TS>
