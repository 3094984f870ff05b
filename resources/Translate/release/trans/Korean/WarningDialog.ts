<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>WarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>In order to prevent your ink cartridges from drying out when not printing ,  we recommend removing the ink cartridges and replacing their storage caps. This will protect the ink from drying out and prolong its lifespan when not in use. </source>
        <translation>인쇄하지 않을 때 잉크 카트리지가 마르지 않도록 잉크 카트리지를 분리하고 보관용 캡을 다시 씌우는 것을 권장합니다. 사용하지 않는 동안 잉크가 마르지 않고 더 오래 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Please follow the instructions on the printer panel and install the Scan Module.</source>
        <translation>프린터 패널의 안내에 따라 스캔 모듈을 설치하십시오.</translation>
    </message>
    <message>
        <source>REFRESH STATUS</source>
        <translation>상태 새로 고침</translation>
    </message>
</context>
</TS>
