<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;キャリブレーションが完了しました。キャリブレーションボードを取り外してスキャンを開始できます。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;プレビュー画面にキャリブレーションボードが正しく映っているか確認してください（右図のとおり）。正しければ「キャリブレーション」をクリックして実行します。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>キャリブレーション中です。3～5分お待ちください。</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>キャリブレーション中...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>キャリブレーション中…3～5分お待ちください</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>キャリブレーションが完了しました。キャリブレーションボードを取り外してスキャンを開始できます。</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>キャリブレーションに失敗しました。すべて正しく取り付けられているか確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>キャリブレーションを中止</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>プレビュー画面にキャリブレーションボードが正しく映っていることを確認し、「キャリブレーション」をクリックしてください</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>ターンテーブルの上を片付けてください</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>続行するにはプリンターのパネルの指示に従ってください。</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>プリンターのパネルの指示に従ってください。</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>スキャン用背景ボードとキャリブレーションボードをターンテーブルに置いてください。</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>ターンテーブル上の物をすべて取り除いてください。</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>ターンテーブルを原点に戻しています。お待ちください...</translation>
    </message>
</context>
</TS>
