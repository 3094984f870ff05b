<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>FrameSaver</name>
    <message>
        <source>ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.</source>
        <translation>ERRO: Não foi possível guardar uma imagem da digitalização. Verifique o espaço livre em disco e digitalize novamente.</translation>
    </message>
</context>
</TS>
