<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>錯誤：印表機在 %1 秒後才回應轉盤的啟動，太遲而無法得知每張照片拍攝時轉台的位置，因此未產生模型。請重新掃描；如果再次發生，請重新啟動印表機。</translation>
    </message>
</context>
</TS>
