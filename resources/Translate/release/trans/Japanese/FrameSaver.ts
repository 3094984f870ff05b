<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>エラー：スキャン画像を保存できませんでした。ディスクの空き容量を確認してから、もう一度スキャンしてください。</translation>
    </message>
</context>
</TS>
