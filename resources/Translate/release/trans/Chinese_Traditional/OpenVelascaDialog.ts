<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>不相容的裝置</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>若您的印表機是下列機型之一，請下載並安裝 Velasca
以使用您的掃描模組。</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>下載 Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>若您的印表機是下列機型之一，請下載並安裝 Velasca 以使用您的掃描模組。</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>若您的印表機是下列機型之一，請開啟 Velasca 以使用您的掃描模組。</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>開啟 Velasca</translation>
    </message>
</context>
</TS>
