<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>正在检查更新...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>下载文件</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>有新的更新</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>下载地址不是受信任的更新地址，未下载任何内容。</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>下载未完成，请稍后重试！</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>下载内容超出安装程序可能的大小，已停止下载。</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>无法将安装程序保存到“下载”文件夹。</translation>
    </message>
</context>
</TS>
