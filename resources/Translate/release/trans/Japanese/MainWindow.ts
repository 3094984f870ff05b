<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Velasca Color について</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>新規スキャン</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>ご使用上の注意</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>環境光</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>暗い</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>明るい</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>ターンテーブル上の物をすべて取り除いてください。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>カメラ 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>カメラ 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>点群を生成中..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>点群を生成しています。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>スキャン結果</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>ログアウト</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ログイン</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>モデル情報</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>ソフトウェア</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>体積</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>頂点</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>面</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>作成日時</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>経過時間</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>マウスの左ボタンを押したままドラッグして線を引きます。線を引いたら、切り取る部分にカーソルを移動してください。</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>カメラ設定</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>テクスチャ</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>オブジェクト情報</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>スライス</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>クリックすると色付きの選択部分を削除します</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>クリックすると色付きの選択部分を反転します</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>3Dオブジェクトを開く</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>カラーメッシュファイル (*.obj);;メッシュファイル (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>メッシュをエクスポート</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>STLファイル (*.stl);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>OBJファイル (*.obj);;STLファイル (*.stl);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>USBケーブルを抜かないでください。</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>スキャンする物体をターンテーブルに置いてください。</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>スキャン中です。物体を動かさないでください。</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>モデルをメッシュ化しています。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>マウスの右ボタンを押したままにすると物体を回転できます。</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>マウスのホイールで拡大・縮小できます。</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>テクスチャを表示できません。モデルは単色で表示されます。</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>このモデルは複数のテクスチャを使っているため、同時に表示できません。モデルはテクスチャなしで表示・保存されます。</translation>
    </message>
</context>
</TS>
