<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>CalibrationDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibration complete, you can remove the calibration board and start to scan.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Calibração concluída: pode retirar o quadro de calibração e começar a digitalizar.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Check the preview screen shows the calibration board correctly &lt;/p&gt;&lt;p&gt;(as shown on the right). If it is correct, click "CALIBRATE" &lt;/p&gt;&lt;p&gt;to execute the calibration procedure.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Verifique se a pré-visualização mostra corretamente o quadro de calibração (como à direita). Se estiver correto, clique em «CALIBRAR» para executar a calibração.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>CALIBRATE</source>
        <translation>CALIBRAR</translation>
    </message>
    <message>
        <source>Calibrating, please wait 3-5 minutes.</source>
        <translation>A calibrar, aguarde 3 a 5 minutos.</translation>
    </message>
    <message>
        <source>Calibrating...%p%</source>
        <translation>A calibrar...%p%</translation>
    </message>
    <message>
        <source>Calibrating...please wait 3~5 mins</source>
        <translation>A calibrar... aguarde 3 a 5 min</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibração</translation>
    </message>
    <message>
        <source>Calibration completed, you can remove the calibration board and start to scan.</source>
        <translation>Calibração concluída: pode retirar o quadro de calibração e começar a digitalizar.</translation>
    </message>
    <message>
        <source>Calibration failed, check everything is installed properly and try again.</source>
        <translation>A calibração falhou. Verifique se tudo está corretamente instalado e tente novamente.</translation>
    </message>
    <message>
        <source>Cancel Calibration</source>
        <translation>Cancelar calibração</translation>
    </message>
    <message>
        <source>Check the preview screen shows the calibration board correctly and click CALIBRATE</source>
        <translation>Verifique se a pré-visualização mostra corretamente o quadro de calibração e clique em CALIBRAR</translation>
    </message>
    <message>
        <source>Clear the turn-table</source>
        <translation>Esvazie a plataforma giratória</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Follow the instruction on printer panel to proceed.</source>
        <translation>Siga as instruções no painel da impressora para continuar.</translation>
    </message>
    <message>
        <source>Follow the instructions on the printer panel.</source>
        <translation>Siga as instruções no painel da impressora.</translation>
    </message>
    <message>
        <source>Place the scan backboard &amp; calibration board on the turn-table.</source>
        <translation>Coloque o painel de fundo e o quadro de calibração na plataforma giratória.</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Retire todos os objetos da plataforma giratória.</translation>
    </message>
    <message>
        <source>TRY AGAIN</source>
        <translation>TENTAR NOVAMENTE</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Turn-table is homing, please wait...</source>
        <translation>A plataforma giratória está a voltar à posição inicial, aguarde...</translation>
    </message>
</context>
</TS>
