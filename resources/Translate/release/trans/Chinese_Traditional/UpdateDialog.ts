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
</context>
</TS>
