#pragma once
// Picture-folder cameras that the application takes for the scanner's two
// cameras (VELASCA_CAMERA_PICTURES), showing a synthetic object on the
// turntable. Needs the deployment settings loaded (the cameras' ids).
#include <QString>

// Writes root/cam-b and root/cam-t: device.ini with the bottom and top
// camera's name and USB ids, and a picture of an orange cylinder on the
// turntable's axis as that camera delivers it: 1944 x 2592 turned on its
// side to landscape. Empty when done, else what failed.
QString writeScanCameras(const QString &root);
