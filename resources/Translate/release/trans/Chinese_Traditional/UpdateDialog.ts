<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>正在檢查更新...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>下載檔案</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>經過時間：</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>有新的更新</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color 已是最新版本</translation>
    </message>
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>下載位址不是受信任的更新位址，未下載任何內容。</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>下載未完成，請稍後再試！</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>下載內容超出安裝程式可能的大小，已停止下載。</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>無法將安裝程式儲存到「下載」資料夾。</translation>
    </message>
</context>
</TS>
