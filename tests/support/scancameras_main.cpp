// Two picture-folder cameras for a scan without the scanner's cameras: writes
// <folder>/cam-b and <folder>/cam-t, each with a device.ini naming the
// scanner camera's identifiers (from usbids.ini beside this executable) and
// the picture the camera returns: an orange cylinder standing on the
// turntable's axis, which looks the same at every turntable angle, so
// whichever frame a capture takes is the right view of it. Then:
//   VELASCA_CAMERA_PICTURES=<folder> bin/VelascaColor
// scripts/scan-by-hand.sh runs both with the printer simulator.
#include "app/constants.h"
#include "app/deployment.h"
#include "support/scancameras.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: scan_cameras <folder>\n";
        return 2;
    }
    if (!loadDeploymentSettings(QCoreApplication::applicationDirPath() + "/usbids.ini").ok) {
        err << "usbids.ini beside the executable did not load\n";
        return 2;
    }
    const QString error = writeScanCameras(QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
