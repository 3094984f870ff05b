<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>エラー：プリンターのポート %1 を開けません。</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>別のプログラムが使用中です（VelascaColor が二重に起動されている可能性があります）。そのプログラムを閉じてから、OK ボタンを押してください。</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>このユーザーには使用する権限がありません。Debian では、ユーザーを「dialout」グループに追加し、ログアウトして再度ログインしてから、OK ボタンを押してください。</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>ポートが見つかりません。USB ケーブルを確認してから、OK ボタンを押してください。</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>シリアルポートではありません。USB ケーブルを確認してから、OK ボタンを押してください。</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>USB ケーブルを接続し直してから、OK ボタンを押してください。</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>プリンターなしで続けるには、キャンセルを押してください。</translation>
    </message>
</context>
</TS>
