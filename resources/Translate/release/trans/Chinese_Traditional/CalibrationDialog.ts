<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;校正完成，您可以取下校正板並開始掃描。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;請檢查預覽畫面是否正確顯示校正板（如右圖所示）。若正確，請點選「校正」執行校正程序。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>正在校正，請等待 3-5 分鐘。</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>正在校正...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>正在校正……請等待 3~5 分鐘</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>校正完成，您可以取下校正板並開始掃描。</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>校正失敗，請檢查所有部件是否安裝正確，然後重試。</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>取消校正</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>請確認預覽畫面正確顯示校正板，然後點選「校正」</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>清空轉台</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>請依照印表機面板上的指示繼續。</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>請依照印表機面板上的指示操作。</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>請將掃描背板和校正板放在轉台上。</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>請移除轉台上的所有物體。</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>轉台正在歸位，請稍候……</translation>
    </message>
</context>
</TS>
