<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>오류: 스캔 이미지를 저장할 수 없습니다. 디스크 여유 공간을 확인한 후 다시 스캔하십시오.</translation>
    </message>
</context>
</TS>
