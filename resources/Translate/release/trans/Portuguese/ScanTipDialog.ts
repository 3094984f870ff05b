<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>ScanTipDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Informações úteis</translation>
    </message>
    <message>
        <source>I GOT IT</source>
        <translation>ENTENDI</translation>
    </message>
    <message>
        <source>Do not show tip this week.</source>
        <translation>Não mostrar dicas esta semana.</translation>
    </message>
    <message>
        <source>The  more details and colors the object has, the better quality the scan will be.</source>
        <translation>Quanto mais detalhes e cores o objeto tiver, melhor será a qualidade da digitalização.</translation>
    </message>
    <message>
        <source>To get an optimal scan, make sure all the images have the same brightness and contrast.</source>
        <translation>Para obter uma digitalização ideal, certifique-se de que todas as imagens têm o mesmo brilho e contraste.</translation>
    </message>
    <message>
        <source>Moving targets cannot be made into models.</source>
        <translation>Objetos em movimento não podem ser transformados em modelos.</translation>
    </message>
    <message>
        <source>Reflective, transparent, and untextured plain objects are hard to create 3D models.</source>
        <translation>Objetos refletores, transparentes e lisos sem textura são difíceis de transformar em modelos 3D.</translation>
    </message>
</context>
</TS>
