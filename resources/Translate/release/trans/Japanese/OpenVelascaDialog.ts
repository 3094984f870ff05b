<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>非対応のデバイス</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>お使いのプリンターが以下のいずれかの場合は、Velasca をダウンロードしてインストールし、
スキャンモジュールをご使用ください。</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>Velasca をダウンロード</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>お使いのプリンターが以下のいずれかの場合は、Velasca をダウンロードしてインストールし、スキャンモジュールをご使用ください。</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>お使いのプリンターが以下のいずれかの場合は、Velasca を開いてスキャンモジュールをご使用ください。</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>Velasca を開く</translation>
    </message>
</context>
</TS>
