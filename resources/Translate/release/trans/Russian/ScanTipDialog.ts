<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Полезно знать</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>ПОНЯТНО</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>Не показывать советы на этой неделе.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>Чем больше деталей и цветов у объекта, тем выше качество сканирования.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>Для оптимального сканирования убедитесь, что все изображения имеют одинаковую яркость и контрастность.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Движущиеся объекты невозможно превратить в модели.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Из отражающих, прозрачных и однотонных объектов без текстуры сложно создавать 3D-модели.</translation>
    </message>
</context>
</TS>
