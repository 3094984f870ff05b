<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>OpenVelascaDialog</name>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>Incompatible Device</source>
        <translation>호환되지 않는 장치</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use
your scan module.</source>
        <translation>프린터가 아래 모델 중 하나인 경우 Velasca를 다운로드하여 설치한 후
스캔 모듈을 사용하십시오.</translation>
    </message>
    <message>
        <source>DOWNLOAD Velasca</source>
        <translation>Velasca 다운로드</translation>
    </message>
    <message>
        <source>If your printer is one of below, please download and install Velasca to use your scan module.</source>
        <translation>프린터가 아래 모델 중 하나인 경우 Velasca를 다운로드하여 설치한 후 스캔 모듈을 사용하십시오.</translation>
    </message>
    <message>
        <source>If your printer is one of below, please open Velasca to use your scan module.</source>
        <translation>프린터가 아래 모델 중 하나인 경우 Velasca를 열어 스캔 모듈을 사용하십시오.</translation>
    </message>
    <message>
        <source>OPEN Velasca</source>
        <translation>Velasca 열기</translation>
    </message>
</context>
</TS>
