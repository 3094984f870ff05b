<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Capture</name>
    <message>
        <source>ERROR: The printer answered the start of the turn only after %1 seconds, too late to tell where the turntable stood at each picture, so no model was made. Please scan again; if this happens again, restart the printer.</source>
        <translation>ERRO: A impressora só respondeu ao início da volta após %1 segundos, tarde demais para saber onde estava a plataforma giratória em cada imagem, por isso nenhum modelo foi criado. Digitalize novamente; se voltar a acontecer, reinicie a impressora.</translation>
    </message>
</context>
</TS>
