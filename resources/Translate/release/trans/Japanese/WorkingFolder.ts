<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>エラー：前回のスキャンのファイルを %1 から削除できませんでした。フォルダーを書き込み可能にしてから、「新規スキャン」を選択してください。</translation>
    </message>
</context>
</TS>
