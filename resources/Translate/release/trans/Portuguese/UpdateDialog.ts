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
    <message>
        <source>The download address is not a trusted update address. Nothing was downloaded.</source>
        <translation>O endereço de transferência não é um endereço de atualização fidedigno. Nada foi transferido.</translation>
    </message>
    <message>
        <source>The download did not complete. Please try again later!</source>
        <translation>A transferência não foi concluída. Tente novamente mais tarde!</translation>
    </message>
    <message>
        <source>The download is larger than an installer can be and was stopped.</source>
        <translation>A transferência é maior do que um instalador pode ser e foi interrompida.</translation>
    </message>
    <message>
        <source>The installer could not be saved in the Downloads folder.</source>
        <translation>Não foi possível guardar o instalador na pasta Transferências.</translation>
    </message>
</context>
</TS>
