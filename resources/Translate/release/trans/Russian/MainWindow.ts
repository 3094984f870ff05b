<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>О программе Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>Новое сканирование</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Полезно знать</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>СКАНИРОВАТЬ</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Освещение</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Тусклый</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Яркий</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Высокое</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Отличное</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Уберите все предметы с поворотного стола.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Камера 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Камера 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>Создание облака точек..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Создание облака точек. Подождите.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Результат сканирования</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>ВЫЙТИ</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>ВОЙТИ</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Сведения о модели</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Программа</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Объём</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Вершины</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Грани</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Затраченное время</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>СБРОС</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Контраст</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Удерживая левую кнопку мыши, проведите линию. Затем наведите курсор на часть, которую нужно отрезать.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Настройки камеры</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Сканировать</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Текстура</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Снизу</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Спереди</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Сзади</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Сведения об объекте</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Разрез</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Нажмите, чтобы удалить выделенную цветом часть</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Нажмите, чтобы обратить выделение</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>Открыть 3D-объект</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>Цветная сетка (*.obj);;Файл сетки (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Экспорт сетки</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>Файл STL (*.stl);;Все файлы (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>Файл OBJ (*.obj);;Файл STL (*.stl);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>Не отключайте USB-кабель.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Поместите объект, который нужно отсканировать, на поворотный стол.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Идёт сканирование, не двигайте объект.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Построение сетки модели. Подождите.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Удерживайте правую кнопку мыши, чтобы вращать объект.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Используйте колесо мыши для увеличения и уменьшения.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>Текстуру невозможно показать; модель отображается одним цветом.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>Модель использует несколько текстур, которые нельзя показать вместе; она показывается и сохраняется без них.</translation>
    </message>
</context>
</TS>
