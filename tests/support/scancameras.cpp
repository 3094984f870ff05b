#include "support/scancameras.h"

#include "printer/printerprotocol.h"
#include "support/syntheticscan.h"
#include "support/turntablecameras.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// The angles of the capture ticks of both scan lengths: 60 ticks (30
// pictures a camera) and 90 ticks (45 a camera).
std::vector<double> everyScanAngle()
{
    std::vector<double> angles = turntablecameras::scanAngles(60);
    for (double angle : turntablecameras::scanAngles(90))
        if (std::none_of(angles.begin(), angles.end(), [angle](double a) { return std::fabs(a - angle) < 1e-6; }))
            angles.push_back(angle);
    return angles;
}

}

synthscan::Scene scanCamerasScene()
{
    return synthscan::sceneOf(synthscan::Shape::TurnedBox, 110);
}

QString writeScanCameras(const QString &root)
{
    const synthscan::Scene scene = scanCamerasScene();
    const synthscan::Rig rig = synthscan::Rig::builtIn();
    synthscan::ScanOptions options;
    options.scale = 0.25;
    options.jpegQuality = 95;
    const std::vector<double> angles = everyScanAngle();
    for (int camera = 0; camera < 2; ++camera) {
        const QString folder = turntablecameras::addCamera(root, camera);
        if (folder.isEmpty())
            return QStringLiteral("cannot make the camera folder under %1").arg(root);
        if (!turntablecameras::writeScene(folder, scene, rig, options, camera, angles))
            return QStringLiteral("cannot write the pictures in %1").arg(folder);
    }
    QFile calibration(QDir(root).filePath(QStringLiteral("calibration.txt")));
    if (!calibration.open(QIODevice::WriteOnly)
        || calibration.write(printerprotocol::calibrationPayloadText(rig.calibrationRecord()).toLatin1()) < 0
        || !calibration.flush())
        return QStringLiteral("cannot write %1").arg(calibration.fileName());
    return QString();
}
