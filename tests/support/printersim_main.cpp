// A printer simulator in a process of its own: prints the pseudo-terminal's
// path and a VELASCA_SERIAL_PORTS entry with the printer's identifiers, then
// answers until it is ended. For running the application by hand against a
// printer:
//   bin/printer_simulator [scenario [calibration file]]
// (scenarios: support/printerscenarios.h; the calibration file holds the
// stored calibration as the printer sends it, for one, what bin/scan_cameras
// writes for its cameras).
//   VELASCA_SERIAL_PORTS=<the printed entry> bin/VelascaColor
// VELASCA_PRINTER_PACE scales the turntable's turns as the application's
// waits; with VELASCA_TURNTABLE_FILE set (to the same path for both), the
// turntable's motion is published there for picture cameras that follow it
// (VELASCA_CAMERA_PICTURES, capture/camerabackend.h).
#include "app/constants.h"
#include "app/deployment.h"
#include "support/printerscenarios.h"
#include "support/printersimulator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("normal");
    const DeploymentLoadResult ids = loadDeploymentSettings(QCoreApplication::applicationDirPath() + "/usbids.ini");
    if (!ids.ok) {
        err << "usbids.ini beside the executable did not load\n";
        return 2;
    }
    PrinterSimulator printer;
    if (!printer.isOpen()) {
        err << "no pseudo-terminal\n";
        return 2;
    }
    if (!applyPrinterScenario(printer, scenario)) {
        err << "unknown scenario " << scenario << "; one of: " << printerScenarioNames().join(", ") << '\n';
        return 2;
    }
    if (argc > 2) {
        QFile calibration(QString::fromLocal8Bit(argv[2]));
        // A stored calibration is a few hundred characters.
        if (!calibration.open(QIODevice::ReadOnly) || calibration.size() > 64 * 1024) {
            err << "cannot read the calibration " << calibration.fileName() << '\n';
            return 2;
        }
        printer.state().calibration = QString::fromLatin1(calibration.readAll()).trimmed();
    }
    printer.setTurntableFile(qEnvironmentVariable("VELASCA_TURNTABLE_FILE"));
    QObject::connect(&printer, &PrinterSimulator::commandReceived, &app,
                     [&err](const QString &command) { err << "> " << command << '\n' << Qt::flush; });
    out << printer.slavePath() << '\n'
        << printer.portListEntry(PrinterVidLower, PrinterPidColor) << '\n'
        << Qt::flush;
    return app.exec();
}
