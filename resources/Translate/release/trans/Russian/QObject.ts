<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>QObject</name>
    <message>
        <source>ERROR: Please connect a scanner</source>
        <translation>ОШИБКА: подключите сканер</translation>
    </message>
    <message>
        <source>ERROR: Please connect a scanner. Then press OK button.</source>
        <translation>ОШИБКА: подключите сканер, затем нажмите кнопку OK.</translation>
    </message>
    <message>
        <source>ERROR: Printer Disconnected
1. Please close VelascaColor.
2. Turn off the printer after turntable is stopped.
3. Reconnect USB and turn on the printer.
4. Open VelascaColor and ready to scan.</source>
        <translation>ОШИБКА: принтер отключён
1. Закройте VelascaColor.
2. Выключите принтер после остановки поворотного стола.
3. Снова подключите USB и включите принтер.
4. Откройте VelascaColor — всё готово к сканированию.</translation>
    </message>
    <message>
        <source>ERROR: Bottom camera disconnected</source>
        <translation>ОШИБКА: нижняя камера отключена</translation>
    </message>
    <message>
        <source>ERROR: Top camera disconnected</source>
        <translation>ОШИБКА: верхняя камера отключена</translation>
    </message>
    <message>
        <source>ERROR: Bottom and top cameras disconnected</source>
        <translation>ОШИБКА: нижняя и верхняя камеры отключены</translation>
    </message>
    <message>
        <source>Place object you want to scan on the turntable.</source>
        <translation>Поместите объект, который нужно отсканировать, на поворотный стол.</translation>
    </message>
    <message>
        <source>Press Enter to confirm the area you want to crop.</source>
        <translation>Нажмите Enter, чтобы подтвердить область обрезки.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Идёт сканирование, не двигайте объект.</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Создание облака точек. Подождите.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Построение сетки модели. Подождите.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>Качество сканирования не оптимально, отсканируйте объект повторно.
Подсказка:
1. Заново настройте параметры, например качество, освещение, размер обрезки и т. д.
2. Возможно, объект не подходит для сканирования: например, у него нет заметных особенностей, слишком много длинных и тонких деталей, или он сделан из металла либо полупрозрачного материала. Рекомендуется выбрать другой объект.</translation>
    </message>
    <message>
        <source>Scan quality is not optimal, please rescan your object.
Hint:
  1. Re-adjust the settings, such as Quality, parameters,lighting, cut size, etc.
  2. It may not suitable for scanning, such as without noticeable features, too many long and narrow slender parts, metal or semitransparent materials, it is recommended to change to other objects.</source>
        <translation>Качество сканирования не оптимально, отсканируйте объект повторно.
Подсказка:
  1. Заново настройте параметры, например качество, освещение, размер обрезки и т. д.
  2. Возможно, объект не подходит для сканирования: например, у него нет заметных особенностей, слишком много длинных и тонких деталей, или он сделан из металла либо полупрозрачного материала. Рекомендуется выбрать другой объект.</translation>
    </message>
    <message>
        <source>QCT: Please DO NOT plug-out USB.</source>
        <translation>QCT: НЕ отключайте USB.</translation>
    </message>
    <message>
        <source>ERROR: Home FW error. Please restart your computer and scanner</source>
        <translation>ОШИБКА: ошибка FW при возврате в исходное положение. Перезапустите компьютер и сканер</translation>
    </message>
    <message>
        <source>ERROR: Up-light FW error. Please restart your computer and scanner. And check up LED light</source>
        <translation>ОШИБКА: ошибка FW верхней подсветки. Перезапустите компьютер и сканер и проверьте верхнюю LED-подсветку</translation>
    </message>
    <message>
        <source>ERROR: Background-light FW error. Please restart your computer and scanner. And check background LED light</source>
        <translation>ОШИБКА: ошибка FW фоновой подсветки. Перезапустите компьютер и сканер и проверьте фоновую LED-подсветку</translation>
    </message>
    <message>
        <source>ERROR: Camera-light FW error. Please restart your computer and scanner. And check camera LED light</source>
        <translation>ОШИБКА: ошибка FW подсветки камеры. Перезапустите компьютер и сканер и проверьте LED-подсветку камеры</translation>
    </message>
    <message>
        <source>ERROR: TurnTable FW error.</source>
        <translation>ОШИБКА: ошибка FW поворотного стола.</translation>
    </message>
    <message>
        <source>Signal error. Please restart your computer and the printer.</source>
        <translation>Ошибка сигнала. Перезапустите компьютер и принтер.</translation>
    </message>
    <message>
        <source>Please install scan module. Then press [PROCEED] on printer panel</source>
        <translation>Установите модуль сканирования, затем нажмите [PROCEED] на панели принтера</translation>
    </message>
    <message>
        <source>This Scanner doesn't calibrate yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration parameters is abnormal. Please do calibrate again.</source>
        <translation>Параметры калибровки некорректны. Выполните калибровку повторно.</translation>
    </message>
    <message>
        <source>Meshing...</source>
        <translation>Построение сетки...</translation>
    </message>
    <message>
        <source>Generating cloud points...</source>
        <translation>Создание облака точек...</translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling. Please wait</source>
        <translation>Отмена. Подождите</translation>
    </message>
    <message>
        <source>Unreadable format</source>
        <translation>Нечитаемый формат</translation>
    </message>
    <message>
        <source>Failed to export mesh</source>
        <translation>Не удалось экспортировать сетку</translation>
    </message>
    <message>
        <source>ERROR: No reconstruction is available. Please install VelascaColor again.</source>
        <translation>ОШИБКА: реконструкция недоступна. Переустановите VelascaColor.</translation>
    </message>
    <message>
        <source>ERROR: The pictures do not cover the whole turn (the computer was too busy to take them in time), so no model was made. Please close other programs and scan again.</source>
        <translation>ОШИБКА: Снимки не охватывают весь оборот (компьютер был слишком загружен, чтобы сделать их вовремя), поэтому модель не создана. Закройте другие программы и повторите сканирование.</translation>
    </message>
</context>
</TS>
