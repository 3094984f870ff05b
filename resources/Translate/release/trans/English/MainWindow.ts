<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Velasca Color</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>About Velasca Color</source>
        <translation>About Velasca Color</translation>
    </message>
    <message>
        <source>Preference</source>
        <translation>Preference</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>New Scan</source>
        <translation>New Scan</translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Things to Know</source>
        <translation>Things to Know</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCAN</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Environment Light</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Dim</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Brighten</source>
        <translation>Bright</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>High</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Remove any objects on the turntable.</source>
        <translation>Remove any objects on the turntable.</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>camera1</source>
        <translation>Camera 1</translation>
    </message>
    <message>
        <source>camera2</source>
        <translation>Camera 2</translation>
    </message>
    <message>
        <source>Generating cloud points..</source>
        <translation>Generating cloud points..</translation>
    </message>
    <message>
        <source>Generating cloud points. Please wait.</source>
        <translation>Generating cloud points. Please wait.</translation>
    </message>
    <message>
        <source>Scan Result</source>
        <translation>Scan Result</translation>
    </message>
    <message>
        <source>LOGOUT</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>LOGIN</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Model Information</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Vertices</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Created Time</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</source>
        <translation>Hold down the left mouse button to draw a line. After drawing the line, move the cursor to the section you wish to cut.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Camera Setting</source>
        <translation>Camera Setting</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Object Information</source>
        <translation>Object Information</translation>
    </message>
    <message>
        <source>Slice</source>
        <translation>Slice</translation>
    </message>
    <message>
        <source>Click to delete the colored selection</source>
        <translation>Click to delete the colored selection</translation>
    </message>
    <message>
        <source>Click to invert the colored selection</source>
        <translation>Click to invert the colored selection</translation>
    </message>
    <message>
        <source>Open 3D object</source>
        <translation>Open 3D object</translation>
    </message>
    <message>
        <source>Color Mesh File (*.obj);;Mesh File (*.stl)</source>
        <translation>Color Mesh File (*.obj);;Mesh File (*.stl)</translation>
    </message>
    <message>
        <source>Export Mesh</source>
        <translation>Export Mesh</translation>
    </message>
    <message>
        <source>STL File (*.stl);;All Files (*)</source>
        <translation>STL File (*.stl);;All Files (*)</translation>
    </message>
    <message>
        <source>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</source>
        <translation>OBJ File (*.obj);;STL File (*.stl);;All Files (*)</translation>
    </message>
    <message>
        <source>Do not unplug the USB cable.</source>
        <translation>Do not unplug the USB cable.</translation>
    </message>
    <message>
        <source>Place the object you want to scan on the turntable.</source>
        <translation>Place the object you want to scan on the turntable.</translation>
    </message>
    <message>
        <source>Scanning, please do not move your object.</source>
        <translation>Scanning, please do not move your object.</translation>
    </message>
    <message>
        <source>Model is meshing. Please wait.</source>
        <translation>Model is meshing. Please wait.</translation>
    </message>
    <message>
        <source>Hold the right mouse button to rotate the object.</source>
        <translation>Hold the right mouse button to rotate the object.</translation>
    </message>
    <message>
        <source>Use the scroll wheel on the mouse to zoom in or out.</source>
        <translation>Use the scroll wheel on the mouse to zoom in or out.</translation>
    </message>
    <message>
        <source>The texture cannot be shown; the model is drawn in one colour.</source>
        <translation>The texture cannot be shown; the model is drawn in one colour.</translation>
    </message>
    <message>
        <source>The model uses several textures, which cannot be shown together; it is shown and saved without them.</source>
        <translation>The model uses several textures, which cannot be shown together; it is shown and saved without them.</translation>
    </message>
</context>
</TS>
