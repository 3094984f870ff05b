<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>오류: 마지막 스캔의 파일을 %1에서 삭제할 수 없습니다. 폴더를 쓰기 가능하게 한 다음 새 스캔을 선택하십시오.</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>오류: 스캔 이미지의 각도를 저장할 수 없어 모델이 만들어지지 않았습니다. 스캔 작업 폴더를 확인한 후 다시 스캔하십시오.</translation>
    </message>
</context>
</TS>
