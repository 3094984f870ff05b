<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>UpdateDialog</name>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Checking for Updates...</source>
        <translation>A procurar atualizações...</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Download Files</source>
        <translation>A transferir ficheiros</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Tempo decorrido:</translation>
    </message>
    <message>
        <source>New Update Available</source>
        <translation>Nova atualização disponível</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>ATUALIZAR</translation>
    </message>
    <message>
        <source>Velasca Color is in the latest version</source>
        <translation>O Velasca Color está na versão mais recente</translation>
    </message>
</context>
</TS>
