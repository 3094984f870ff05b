#pragma once
// The scanner's two cameras as picture folders that follow the printer
// simulator's turntable (the picture-folder backend's turntable mode,
// capture/camerabackend.h): each folder carries the scan camera's name and
// USB ids and one picture per turntable angle, named by that angle as the
// printer's turn commands count it, as the camera delivers it (landscape, a
// quarter turn from the saved portrait) and scaled up to the camera's full
// 2592 x 1944 when read. The application, given the folders' root in
// VELASCA_CAMERA_PICTURES and the simulator's turntable file in
// VELASCA_TURNTABLE_FILE, then sees at every read what the cameras see at
// that moment.
#include "support/syntheticchessboard.h"
#include "support/syntheticscan.h"

#include <QString>

#include <vector>

namespace turntablecameras {

// The folder of camera 0 (bottom) or 1 (top) under root, made with its
// device.ini; empty when it cannot be made.
QString addCamera(const QString &root, int camera);

// The scene as camera `camera` of the rig sees it at each printer angle
// (the picture size set by options.scale); false when a picture cannot be
// written.
bool writeScene(const QString &folder, const synthscan::Scene &scene, const synthscan::Rig &rig,
                const synthscan::ScanOptions &options, int camera, const std::vector<double> &printerAngles);

// The calibration board as the virtual camera sees it at each printer angle.
bool writeBoard(const QString &folder, const synthboard::VirtualCamera &camera, const std::vector<double> &printerAngles);

// The printer angles of a scan's ticks: a full turn of `ticks` equal steps
// from 0 to -360 (the start command's direction), 0 included.
std::vector<double> scanAngles(int ticks);

}
