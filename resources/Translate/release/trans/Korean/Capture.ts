<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>오류: 프린터가 회전 시작에 %1초 후에야 응답하여 각 사진을 찍을 때 턴테이블의 위치를 알 수 없으므로 모델을 만들지 않았습니다. 다시 스캔하십시오. 다시 발생하면 프린터를 다시 시작하십시오.</translation>
    </message>
</context>
</TS>
