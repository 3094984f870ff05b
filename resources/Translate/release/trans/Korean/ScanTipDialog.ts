<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>대화 상자</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>알아 두기</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>확인했습니다</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>이번 주에는 팁을 표시하지 않습니다.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>물체의 디테일과 색상이 많을수록 스캔 품질이 좋아집니다.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>최적의 스캔을 위해 모든 이미지의 밝기와 대비가 같은지 확인하십시오.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>움직이는 대상은 모델로 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>반사되거나 투명하거나 질감이 없는 단색 물체는 3D 모델을 만들기 어렵습니다.</translation>
    </message>
</context>
</TS>
