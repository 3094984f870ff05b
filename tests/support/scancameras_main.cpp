// Two picture-folder cameras for a scan without the scanner's cameras: writes
// <folder>/cam-b and <folder>/cam-t, each with a device.ini naming the
// scanner camera's identifiers (from usbids.ini beside this executable) and
// one picture for every angle a scan reads the cameras at, of a box turned on
// itself off the turntable's axis; and <folder>/calibration.txt, the record
// that describes those cameras. The cameras follow the printer simulator's
// turntable, so the program must see the simulator's turntable file:
//   VELASCA_TURNTABLE_FILE=<file> bin/printer_simulator normal <folder>/calibration.txt
//   VELASCA_TURNTABLE_FILE=<file> VELASCA_CAMERA_PICTURES=<folder> bin/VelascaColor
// scripts/scan-by-hand.sh runs all of it.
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
