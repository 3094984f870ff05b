<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>WorkingFolder</name>
    <message>
        <source>ERROR: The files of the last scan could not be deleted from %1. Please make the folder writable, then choose New Scan.</source>
        <translation>ERRO: Não foi possível eliminar os ficheiros da última digitalização de %1. Torne a pasta gravável e escolha Nova digitalização.</translation>
    </message>
    <message>
        <source>ERROR: The angles of the scan pictures could not be saved, so no model was made. Please check the scan's working folder, then scan again.</source>
        <translation>ERRO: Não foi possível guardar os ângulos das imagens da digitalização, pelo que não foi criado nenhum modelo. Verifique a pasta de trabalho da digitalização e digitalize novamente.</translation>
    </message>
</context>
</TS>
