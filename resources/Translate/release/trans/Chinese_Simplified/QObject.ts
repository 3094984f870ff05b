<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>错误：请连接扫描仪</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>错误：请连接扫描仪，然后按 OK 按钮。</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>错误：打印机已断开连接
1. 请关闭 VelascaColor。
2. 待转盘停止后，关闭打印机电源。
3. 重新连接 USB 并打开打印机电源。
4. 打开 VelascaColor，即可开始扫描。</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>错误：底部相机已断开连接</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>错误：顶部相机已断开连接</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>错误：底部和顶部相机均已断开连接</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>请将要扫描的物体放在转盘上。</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>按 Enter 键确认要裁剪的区域。</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>正在扫描，请勿移动物体。</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>正在生成点云，请稍候。</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>正在对模型进行网格化，请稍候。</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>扫描质量不理想，请重新扫描物体。
提示：
1. 请重新调整设置，例如质量、参数、光照、裁剪尺寸等。
2. 该物体可能不适合扫描，例如没有明显特征、细长部分过多，或为金属、半透明材质，建议更换其他物体。</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>扫描质量不理想，请重新扫描物体。
提示：
  1. 请重新调整设置，例如质量、参数、光照、裁剪尺寸等。
  2. 该物体可能不适合扫描，例如没有明显特征、细长部分过多，或为金属、半透明材质，建议更换其他物体。</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT：请勿拔出 USB。</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>错误：归位 FW 错误。请重新启动计算机和扫描仪</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>错误：上方灯 FW 错误。请重新启动计算机和扫描仪，并检查上方 LED 灯</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>错误：背景灯 FW 错误。请重新启动计算机和扫描仪，并检查背景 LED 灯</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>错误：相机灯 FW 错误。请重新启动计算机和扫描仪，并检查相机 LED 灯</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>错误：转盘 FW 错误。</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>信号错误。请重新启动计算机和打印机。</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>请安装扫描模块，然后按打印机面板上的 [PROCEED]</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>校准参数异常，请重新校准。</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>网格化中...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>正在生成点云...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>正在取消，请稍候</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>无法读取的格式</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>导出网格失败</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>错误：没有可用的重建程序。请重新安装 VelascaColor。</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>错误：照片未能覆盖整个转盘一圈（计算机过于繁忙，未能及时拍摄），因此未生成模型。请关闭其他程序后重新扫描。</translation>
    </message>
</context>
</TS>
