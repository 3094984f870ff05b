<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Velasca Color 정보</translation>
    </message>
    <message>
        <source>Copyright © Nemba. All rights reserved.</source>
        <translation>Copyright © Nemba. 모든 권리 보유.</translation>
    </message>
    <message>
        <source>FW Version</source>
        <translation>펌웨어 버전</translation>
    </message>
    <message>
        <source>SN</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>Velasca Color</source>
        <translation>Velasca Color</translation>
    </message>
</context>
</TS>
