<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>关于 Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>新建扫描</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>注意事项</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>环境光</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>暗</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>亮</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>极佳</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>请移除转盘上的所有物体。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>相机 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>相机 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>正在生成点云..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>正在生成点云，请稍候。</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>扫描结果</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>模型信息</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>软件</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>体积</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>顶点</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>面</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>耗时</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>按住鼠标左键画一条线。画好线后，将光标移到要切除的部分。</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>相机设置</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>底</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>物体信息</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>切割</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>点击删除着色的选区</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>点击反选着色的选区</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>打开 3D 对象</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>彩色网格文件 (*.obj);;网格文件 (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>导出网格</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>STL 文件 (*.stl);;所有文件 (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>OBJ 文件 (*.obj);;STL 文件 (*.stl);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>请勿拔出USB数据线。</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>请将要扫描的物体放在转盘上。</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>正在扫描，请勿移动物体。</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>正在对模型进行网格化，请稍候。</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>按住鼠标右键可旋转物体。</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>使用鼠标滚轮放大或缩小。</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>无法显示纹理；模型以单一颜色显示。</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>该模型使用多个纹理，无法同时显示；模型将不带纹理显示和保存。</translation>
    </message>
</context>
</TS>
