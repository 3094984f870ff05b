<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>不兼容的设备</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>如果您的打印机是下列机型之一，请下载并安装 Velasca
以使用您的扫描模块。</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>下载 Velasca</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>如果您的打印机是下列机型之一，请下载并安装 Velasca 以使用您的扫描模块。</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>如果您的打印机是下列机型之一，请打开 Velasca 以使用您的扫描模块。</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>打开 Velasca</translation>
    </message>
</context>
</TS>
