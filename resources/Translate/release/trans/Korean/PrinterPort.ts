<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>PrinterPort</name>
    <message>
        <source>ERROR: The printer's port %1 cannot be opened.</source>
        <translation>오류: 프린터 포트 %1을(를) 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Another program is using it, perhaps VelascaColor started a second time. Please close that program, then press OK button.</source>
        <translation>다른 프로그램이 사용 중입니다. VelascaColor가 두 번 실행되었을 수 있습니다. 해당 프로그램을 닫은 다음 확인 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>Your user may not use it. On Debian, add your user to the group &quot;dialout&quot;, log out and in again, then press OK button.</source>
        <translation>사용자에게 사용 권한이 없습니다. Debian에서는 사용자를 &quot;dialout&quot; 그룹에 추가하고 로그아웃했다가 다시 로그인한 다음 확인 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>It is no longer there. Please check the USB cable, then press OK button.</source>
        <translation>포트가 더 이상 없습니다. USB 케이블을 확인한 다음 확인 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>It is not a serial port. Please check the USB cable, then press OK button.</source>
        <translation>직렬 포트가 아닙니다. USB 케이블을 확인한 다음 확인 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>Please reconnect the USB cable, then press OK button.</source>
        <translation>USB 케이블을 다시 연결한 다음 확인 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>Press CANCEL to go on without a printer.</source>
        <translation>프린터 없이 계속하려면 취소를 누르십시오.</translation>
    </message>
</context>
</TS>
