<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>エラー：プリンターが回転開始に応答したのは %1 秒後で、各画像の撮影時にターンテーブルがどこにあったかを知るには遅すぎたため、モデルは作成されませんでした。もう一度スキャンしてください。再び起こる場合は、プリンターを再起動してください。</translation>
    </message>
</context>
</TS>
