<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>ERRO: Ligue um scanner</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>ERRO: Ligue um scanner. Em seguida, prima o botão OK.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>ERRO: Ligação à impressora interrompida
1. Feche o VelascaColor.
2. Desligue a impressora depois de o prato giratório parar.
3. Volte a ligar o cabo USB e ligue a impressora.
4. Abra o VelascaColor e está pronto para digitalizar.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>ERRO: Câmara inferior desligada</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>ERRO: Câmara superior desligada</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>ERRO: Câmaras inferior e superior desligadas</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>Coloque o objeto que pretende digitalizar no prato giratório.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Prima Enter para confirmar a área que pretende recortar.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>A digitalizar; não mova o objeto.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>A gerar a nuvem de pontos. Aguarde.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>A gerar a malha do modelo. Aguarde.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>A qualidade da digitalização não é a ideal; digitalize novamente o objeto.
Sugestão:
1. Volte a ajustar as definições, como a qualidade, os parâmetros, a iluminação, o tamanho do recorte, etc.
2. O objeto pode não ser adequado para digitalização, por exemplo, por não ter características evidentes, ter demasiadas partes longas e estreitas, ou ser de metal ou de material semitransparente. Recomenda-se mudar para outro objeto.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>A qualidade da digitalização não é a ideal; digitalize novamente o objeto.
Sugestão:
  1. Volte a ajustar as definições, como a qualidade, os parâmetros, a iluminação, o tamanho do recorte, etc.
  2. O objeto pode não ser adequado para digitalização, por exemplo, por não ter características evidentes, ter demasiadas partes longas e estreitas, ou ser de metal ou de material semitransparente. Recomenda-se mudar para outro objeto.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: NÃO desligue o USB.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>Erro de sinal. Reinicie o computador e a impressora.</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>ERRO: Erro de FW da luz superior. Reinicie o computador e o scanner e verifique a luz LED superior</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>ERRO: Erro de FW da luz de fundo. Reinicie o computador e o scanner e verifique a luz LED de fundo</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>ERRO: Erro de FW da luz da câmara. Reinicie o computador e o scanner e verifique a luz LED da câmara</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>ERRO: Erro de FW do prato giratório.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>Erro de sinal. Reinicie o computador e a impressora.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Instale o módulo de digitalização. Em seguida, prima [PROCEED] no painel da impressora</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>Os parâmetros de calibração são anómalos. Volte a efetuar a calibração.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>A gerar malha...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>A gerar nuvem de pontos...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>A cancelar. Aguarde</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>Formato ilegível</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>Falha ao exportar a malha</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>ERRO: nenhuma reconstrução disponível. Reinstale o VelascaColor.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>ERRO: As imagens não cobrem a volta inteira (o computador estava ocupado demais para capturá-las a tempo), por isso nenhum modelo foi criado. Feche outros programas e digitalize novamente.</translation>
    </message>
</context>
</TS>
