<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>오류: 스캐너를 연결하십시오</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>오류: 스캐너를 연결한 다음 OK 버튼을 누르십시오.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>오류: 프린터 연결이 끊어졌습니다
1. VelascaColor를 닫으십시오.
2. 턴테이블이 멈춘 후 프린터 전원을 끄십시오.
3. USB를 다시 연결하고 프린터 전원을 켜십시오.
4. VelascaColor를 열면 스캔할 준비가 됩니다.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>오류: 하단 카메라 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>오류: 상단 카메라 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>오류: 하단 및 상단 카메라 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>스캔할 물체를 턴테이블 위에 놓으십시오.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Enter 키를 눌러 자를 영역을 확정하십시오.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>스캔 중입니다. 물체를 움직이지 마십시오.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>포인트 클라우드를 생성하는 중입니다. 잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>모델 메시를 생성하는 중입니다. 잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>스캔 품질이 최적이 아닙니다. 물체를 다시 스캔하십시오.
힌트:
1. 품질, 매개변수, 조명, 자르기 크기 등의 설정을 다시 조정하십시오.
2. 뚜렷한 특징이 없거나, 길고 가는 부분이 너무 많거나, 금속 또는 반투명 재질인 물체는 스캔에 적합하지 않을 수 있습니다. 다른 물체로 바꾸는 것이 좋습니다.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>스캔 품질이 최적이 아닙니다. 물체를 다시 스캔하십시오.
힌트:
  1. 품질, 매개변수, 조명, 자르기 크기 등의 설정을 다시 조정하십시오.
  2. 뚜렷한 특징이 없거나, 길고 가는 부분이 너무 많거나, 금속 또는 반투명 재질인 물체는 스캔에 적합하지 않을 수 있습니다. 다른 물체로 바꾸는 것이 좋습니다.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: USB를 분리하지 마십시오.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>오류: 원점 복귀 FW 오류. 컴퓨터와 스캐너를 다시 시작하십시오</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>오류: 상단 조명 FW 오류. 컴퓨터와 스캐너를 다시 시작하고 상단 LED 조명을 확인하십시오</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>오류: 배경 조명 FW 오류. 컴퓨터와 스캐너를 다시 시작하고 배경 LED 조명을 확인하십시오</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>오류: 카메라 조명 FW 오류. 컴퓨터와 스캐너를 다시 시작하고 카메라 LED 조명을 확인하십시오</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>오류: 턴테이블 FW 오류.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>신호 오류. 컴퓨터와 프린터를 다시 시작하십시오.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>스캔 모듈을 설치한 다음 프린터 패널에서 [PROCEED]를 누르십시오</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>캘리브레이션 매개변수가 비정상입니다. 다시 캘리브레이션하십시오.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>메시 생성 중...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>포인트 클라우드 생성 중...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>취소하는 중입니다. 잠시 기다려 주십시오</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>읽을 수 없는 형식</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>메시를 내보내지 못했습니다</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>오류: 사용할 수 있는 재구성이 없습니다. VelascaColor를 다시 설치하십시오.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>오류: 사진이 턴테이블 한 바퀴 전체를 담지 못했습니다(컴퓨터가 너무 바빠 제때 촬영하지 못했습니다). 따라서 모델을 만들지 않았습니다. 다른 프로그램을 닫고 다시 스캔하십시오.</translation>
    </message>
</context>
</TS>
