<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>エラー：スキャナーを接続してください</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>エラー：スキャナーを接続してから、OK ボタンを押してください。</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>エラー：プリンターとの接続が切断されました
1. VelascaColor を閉じてください。
2. ターンテーブルが停止してから、プリンターの電源を切ってください。
3. USB を接続し直し、プリンターの電源を入れてください。
4. VelascaColor を開くと、スキャンの準備が整います。</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>エラー：下部カメラとの接続が切断されました</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>エラー：上部カメラとの接続が切断されました</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>エラー：下部カメラと上部カメラとの接続が切断されました</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>スキャンする物体をターンテーブルに置いてください。</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Enter キーを押して、切り取る範囲を確定してください。</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>スキャン中です。物体を動かさないでください。</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>点群を生成しています。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>モデルをメッシュ化しています。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>スキャン品質が最適ではありません。物体を再スキャンしてください。
ヒント：
1. 品質、パラメーター、照明、切り取りサイズなどの設定を調整し直してください。
2. 目立つ特徴がない、細長い部分が多すぎる、金属や半透明の素材であるなど、スキャンに適していない物体の可能性があります。別の物体に変更することをお勧めします。</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>スキャン品質が最適ではありません。物体を再スキャンしてください。
ヒント：
  1. 品質、パラメーター、照明、切り取りサイズなどの設定を調整し直してください。
  2. 目立つ特徴がない、細長い部分が多すぎる、金属や半透明の素材であるなど、スキャンに適していない物体の可能性があります。別の物体に変更することをお勧めします。</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT：USB を抜かないでください。</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>エラー：原点復帰 FW エラー。コンピューターとスキャナーを再起動してください</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>エラー：上部ライト FW エラー。コンピューターとスキャナーを再起動し、上部 LED ライトを確認してください</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>エラー：背景ライト FW エラー。コンピューターとスキャナーを再起動し、背景 LED ライトを確認してください</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>エラー：カメラライト FW エラー。コンピューターとスキャナーを再起動し、カメラ LED ライトを確認してください</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>エラー：ターンテーブル FW エラー。</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>信号エラー。コンピューターとプリンターを再起動してください。</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>スキャンモジュールを取り付けてから、プリンターパネルの [PROCEED] を押してください</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>キャリブレーションパラメーターが異常です。もう一度キャリブレーションを行ってください。</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>メッシュ化中...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>点群を生成中...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>キャンセルしています。しばらくお待ちください</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>読み取れない形式です</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>メッシュのエクスポートに失敗しました</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>エラー：利用できる再構成がありません。VelascaColor を再インストールしてください。</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>エラー：画像がターンテーブル一周を網羅していません（コンピューターが混み合っていて時間内に撮影できませんでした）。そのためモデルは作成されませんでした。他のプログラムを閉じて、もう一度スキャンしてください。</translation>
    </message>
</context>
</TS>
