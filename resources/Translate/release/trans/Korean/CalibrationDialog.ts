<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;보정이 완료되었습니다. 보정판을 치우고 스캔을 시작할 수 있습니다.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;미리보기 화면에 보정판이 올바르게 보이는지 확인하십시오(오른쪽 그림 참조). 올바르면 "보정"을 눌러 보정을 실행하십시오.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>보정 중입니다. 3~5분 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>보정 중...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>보정 중... 3~5분 기다려 주십시오</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>보정이 완료되었습니다. 보정판을 치우고 스캔을 시작할 수 있습니다.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>보정에 실패했습니다. 모든 부품이 올바르게 설치되었는지 확인하고 다시 시도하십시오.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>보정 취소</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>미리보기 화면에 보정판이 올바르게 보이는지 확인한 뒤 "보정"을 누르십시오</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>턴테이블을 비우십시오</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>계속하려면 프린터 패널의 안내를 따르십시오.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>프린터 패널의 안내를 따르십시오.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>스캔 배경판과 보정판을 턴테이블 위에 놓으십시오.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>턴테이블 위의 물체를 모두 치우십시오.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>턴테이블이 원위치로 돌아가는 중입니다. 잠시 기다려 주십시오...</translation>
    </message>
</context>
</TS>
