<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>업데이트를 확인하는 중...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>파일 다운로드</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>경과 시간:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>새 업데이트가 있습니다</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>Velasca Color가 최신 버전입니다</translation>
    </message>
</context>
</TS>
