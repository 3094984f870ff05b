<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>錯誤：請連接掃描器</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>錯誤：請連接掃描器，然後按 OK 按鈕。</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>錯誤：印表機已中斷連線
1. 請關閉 VelascaColor。
2. 待轉盤停止後，關閉印表機電源。
3. 重新連接 USB 並開啟印表機電源。
4. 開啟 VelascaColor，即可開始掃描。</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>錯誤：底部相機已中斷連線</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>錯誤：頂部相機已中斷連線</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>錯誤：底部和頂部相機皆已中斷連線</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>請將要掃描的物件放在轉盤上。</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>按 Enter 鍵確認要裁切的區域。</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>掃描中，請勿移動物件。</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>正在產生點雲，請稍候。</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>模型網格化中，請稍候。</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>掃描品質不佳，請重新掃描物件。
提示：
1. 請重新調整設定，例如品質、參數、光線、裁切尺寸等。
2. 此物件可能不適合掃描，例如缺乏明顯特徵、細長部分過多，或為金屬、半透明材質，建議改用其他物件。</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>掃描品質不佳，請重新掃描物件。
提示：
  1. 請重新調整設定，例如品質、參數、光線、裁切尺寸等。
  2. 此物件可能不適合掃描，例如缺乏明顯特徵、細長部分過多，或為金屬、半透明材質，建議改用其他物件。</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT：請勿拔除 USB。</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>錯誤：歸位 FW 錯誤。請重新啟動電腦和掃描器</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>錯誤：上方燈 FW 錯誤。請重新啟動電腦和掃描器，並檢查上方 LED 燈</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>錯誤：背景燈 FW 錯誤。請重新啟動電腦和掃描器，並檢查背景 LED 燈</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>錯誤：相機燈 FW 錯誤。請重新啟動電腦和掃描器，並檢查相機 LED 燈</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>錯誤：轉盤 FW 錯誤。</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>訊號錯誤。請重新啟動電腦和印表機。</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>請安裝掃描模組，然後按下印表機面板上的 [PROCEED]</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>校正參數異常，請重新校正。</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>網格化中...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>正在產生點雲...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>正在取消，請稍候</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>無法讀取的格式</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>匯出網格失敗</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>錯誤：沒有可用的重建程式。請重新安裝 VelascaColor。</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>錯誤：照片未能涵蓋整個轉盤一圈（電腦過於忙碌，未能及時拍攝），因此未產生模型。請關閉其他程式後重新掃描。</translation>
    </message>
</context>
</TS>
