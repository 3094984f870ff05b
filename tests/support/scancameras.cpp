#include "support/scancameras.h"

#include "printer/printerprotocol.h"
#include "support/syntheticscan.h"
#include "support/turntablecameras.h"

#include <QDir>
#include <QFile>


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
    // Every other degree: the angles of the capture ticks of both scan
    // lengths (every 6 and every 4 degrees) among them, and a read late or
    // early shows the turntable within a degree of where it stood.
    const std::vector<double> angles = turntablecameras::scanAngles(180);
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
