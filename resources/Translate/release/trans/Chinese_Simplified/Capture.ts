<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>错误：打印机在 %1 秒后才响应转盘的启动，太迟而无法得知每张照片拍摄时转台的位置，因此未生成模型。请重新扫描；如果再次发生，请重新启动打印机。</translation>
    </message>
</context>
</TS>
