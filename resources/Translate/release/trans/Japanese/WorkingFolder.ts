<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>エラー：前回のスキャンのファイルを %1 から削除できませんでした。フォルダーを書き込み可能にしてから、「新規スキャン」を選択してください。</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>エラー：スキャン画像の角度を保存できなかったため、モデルは作成されませんでした。スキャンの作業フォルダーを確認してから、もう一度スキャンしてください。</translation>
    </message>
</context>
</TS>
