<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>Acerca do Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibração</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>Nova digitalização</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Procurar atualizações</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Informações importantes</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>DIGITALIZAR</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Luz ambiente</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Fraca</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excelente</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Retire todos os objetos da plataforma giratória.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Câmara 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Câmara 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>A gerar nuvem de pontos..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>A gerar nuvem de pontos. Aguarde.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Resultado da digitalização</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>TERMINAR SESSÃO</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>INICIAR SESSÃO</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Informações do modelo</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Comprimento</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Vértices</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Data de criação</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Tempo decorrido</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>REPOR</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Mantenha premido o botão esquerdo do rato para desenhar uma linha. Depois de desenhar a linha, mova o cursor para a parte que pretende cortar.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Ficheiro</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Definições da câmara</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Digitalizar</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textura</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Cima</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Baixo</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Frente</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Trás</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Repor</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Informações do objeto</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Clique para eliminar a seleção colorida</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Clique para inverter a seleção colorida</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>Abrir objeto 3D</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>Ficheiro de malha a cores (*.obj);;Ficheiro de malha (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Exportar malha</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>Ficheiro STL (*.stl);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>Ficheiro OBJ (*.obj);;Ficheiro STL (*.stl);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>Não desligue o cabo USB.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Coloque o objeto que pretende digitalizar no prato giratório.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>A digitalizar; não mova o objeto.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>A gerar a malha do modelo. Aguarde.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Mantenha premido o botão direito do rato para rodar o objeto.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Utilize a roda do rato para aumentar ou reduzir o zoom.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>Não é possível mostrar a textura; o modelo é desenhado numa só cor.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>O modelo usa várias texturas, que não podem ser mostradas em conjunto; é mostrado e guardado sem elas.</translation>
    </message>
</context>
</TS>
