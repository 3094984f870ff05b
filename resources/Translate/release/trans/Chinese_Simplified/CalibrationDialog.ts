<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;校准完成，您可以取下校准板并开始扫描。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请检查预览画面是否正确显示校准板（如右图所示）。如果正确，请点击“校准”执行校准程序。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>正在校准，请等待 3-5 分钟。</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>正在校准...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>正在校准……请等待 3~5 分钟</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>校准完成，您可以取下校准板并开始扫描。</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>校准失败，请检查所有部件是否安装正确，然后重试。</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>取消校准</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>请确认预览画面正确显示校准板，然后点击“校准”</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>清空转台</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>请按照打印机面板上的指示继续。</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>请按照打印机面板上的指示操作。</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>请将扫描背板和校准板放在转台上。</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>请移除转台上的所有物体。</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>转台正在归位，请稍候……</translation>
    </message>
</context>
</TS>
