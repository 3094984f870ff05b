<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>關於 Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>偏好設定</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>新掃描</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>注意事項</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>環境光</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>暗</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>亮</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>極佳</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>請移除轉盤上的所有物品。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>相機 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>相機 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>正在產生點雲..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>正在產生點雲，請稍候。</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>掃描結果</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>模型資訊</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>軟體</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長度</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>體積</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>頂點</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>面</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>建立時間</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>經過時間</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>對比</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>飽和度</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>按住滑鼠左鍵畫一條線。畫好線後，將游標移到要切除的部分。</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>相機設定</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>掃描</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>材質</translation>
    </message>
    <message>
        <source>View</source>
        <translation>視角</translation>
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
        <translation>上</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>物件資訊</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>切割</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>按一下以刪除著色的選取範圍</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>按一下以反轉著色的選取範圍</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>開啟 3D 物件</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>彩色網格檔案 (*.obj);;網格檔案 (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>匯出網格</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>STL 檔案 (*.stl);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>OBJ 檔案 (*.obj);;STL 檔案 (*.stl);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>請勿拔除USB傳輸線。</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>請將要掃描的物件放在轉盤上。</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>掃描中，請勿移動物件。</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>模型網格化中，請稍候。</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>按住滑鼠右鍵可旋轉物件。</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>使用滑鼠滾輪放大或縮小。</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>無法顯示紋理；模型以單一顏色顯示。</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>此模型使用多個紋理，無法同時顯示；模型將不帶紋理顯示及儲存。</translation>
    </message>
</context>
</TS>
