<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>错误：无法打开打印机端口 %1。</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>另一个程序正在使用该端口，可能是再次启动的 VelascaColor。请关闭该程序，然后按“确定”按钮。</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>您的用户无权使用该端口。在 Debian 上，请将您的用户加入“dialout”组，注销并重新登录，然后按“确定”按钮。</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>该端口已不存在。请检查 USB 数据线，然后按“确定”按钮。</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>该端口不是串行端口。请检查 USB 数据线，然后按“确定”按钮。</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>请重新连接 USB 数据线，然后按“确定”按钮。</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>按“取消”可在没有打印机的情况下继续。</translation>
    </message>
</context>
</TS>
