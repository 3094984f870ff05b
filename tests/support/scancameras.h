#pragma once
// Picture-folder cameras that the application takes for the scanner's two
// cameras (VELASCA_CAMERA_PICTURES), showing a synthetic object on the
// turntable and following the printer simulator's turntable. Needs the
// deployment settings loaded (the cameras' ids).
#include "support/syntheticscan.h"

#include <QString>

// What the cameras show: a box turned on itself off the turntable's axis, on
// a dark turntable.
synthscan::Scene scanCamerasScene();

// Writes root/cam-b and root/cam-t (support/turntablecameras.h): device.ini
// with the bottom and top camera's name and USB ids, and the pictures of the
// scene at every other degree of a turn, among them every angle at which a
// Normal, High or Excellent scan's ticks read the cameras. Also root/calibration.txt, the calibration record that describes
// these cameras, in the form the printer stores it. Empty when done, else
// what failed.
QString writeScanCameras(const QString &root);
