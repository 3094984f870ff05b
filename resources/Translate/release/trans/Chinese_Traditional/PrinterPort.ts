<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>錯誤：無法開啟印表機連接埠 %1。</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>另一個程式正在使用此連接埠，可能是再次啟動的 VelascaColor。請關閉該程式，然後按「確定」按鈕。</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>您的使用者無權使用此連接埠。在 Debian 上，請將您的使用者加入「dialout」群組，登出後再重新登入，然後按「確定」按鈕。</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>此連接埠已不存在。請檢查 USB 傳輸線，然後按「確定」按鈕。</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>此連接埠不是序列埠。請檢查 USB 傳輸線，然後按「確定」按鈕。</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>請重新連接 USB 傳輸線，然後按「確定」按鈕。</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>按「取消」可在沒有印表機的情況下繼續。</translation>
    </message>
</context>
</TS>
