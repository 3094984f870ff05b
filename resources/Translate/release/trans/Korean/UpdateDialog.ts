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
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>다운로드 주소가 신뢰할 수 있는 업데이트 주소가 아닙니다. 아무것도 다운로드되지 않았습니다.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>다운로드가 완료되지 않았습니다. 나중에 다시 시도해 주세요!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>다운로드가 설치 프로그램이 가질 수 있는 크기보다 커서 중지되었습니다.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>설치 프로그램을 다운로드 폴더에 저장할 수 없습니다.</translation>
    </message>
</context>
</TS>
