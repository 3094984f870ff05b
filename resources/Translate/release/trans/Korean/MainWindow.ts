<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Velasca Color 정보</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>환경 설정</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>보정</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>새 스캔</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>알아 둘 사항</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>스캔</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>환경 조명</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>어둡게</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>보통</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>밝게</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>품질</translation>
    </message>
    <message>
        <source>High</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>최상</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>턴테이블 위의 물체를 모두 치워 주세요.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>카메라 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>카메라 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>포인트 클라우드 생성 중..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>포인트 클라우드를 생성하는 중입니다. 잠시 기다려 주세요.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>스캔 결과</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>모델 정보</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>소프트웨어</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>부피</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>정점</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>면</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>생성 시간</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>경과 시간</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>대비</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>채도</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>마우스 왼쪽 버튼을 누른 채로 선을 그리세요. 선을 그린 후 잘라낼 부분으로 커서를 옮기세요.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>카메라 설정</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>스캔</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>텍스처</translation>
    </message>
    <message>
        <source>View</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>위</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>아래</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>앞</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>개체 정보</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>자르기</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>클릭하면 색칠된 선택 영역을 삭제합니다</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>클릭하면 색칠된 선택 영역을 반전합니다</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>3D 개체 열기</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>컬러 메시 파일 (*.obj);;메시 파일 (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>메시 내보내기</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>STL 파일 (*.stl);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>OBJ 파일 (*.obj);;STL 파일 (*.stl);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>USB 케이블을 분리하지 마십시오.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>스캔할 물체를 턴테이블 위에 놓으십시오.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>스캔 중입니다. 물체를 움직이지 마십시오.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>모델 메시를 생성하는 중입니다. 잠시 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>마우스 오른쪽 버튼을 누른 채로 물체를 회전하십시오.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>마우스 휠을 사용하여 확대하거나 축소하십시오.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>텍스처를 표시할 수 없습니다. 모델이 단색으로 표시됩니다.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>이 모델은 여러 텍스처를 사용하므로 함께 표시할 수 없습니다. 모델은 텍스처 없이 표시되고 저장됩니다.</translation>
    </message>
</context>
</TS>
