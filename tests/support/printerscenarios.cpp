#include "support/printerscenarios.h"

#include "app/constants.h"
#include "support/printersimulator.h"

QStringList printerScenarioNames()
{
    return {QStringLiteral("normal"), QStringLiteral("silent"), QStringLiteral("no-scanner-mode"),
            QStringLiteral("no-scan-module"), QStringLiteral("ink"), QStringLiteral("up-light-e0=N")};
}

bool applyPrinterScenario(PrinterSimulator &printer, const QString &name)
{
    PrinterSimulator::PrinterState &state = printer.state();
    if (name == QLatin1String("normal"))
        return true;
    if (name == QLatin1String("silent")) {
        for (const QString &command : {CmdQueryStatus, CmdQueryInk, CmdQueryFirmware, CmdQuerySerial,
                                       CmdReadCalibration, CmdModeScanner, CmdUpLightOn, CmdBackgroundLightOn,
                                       CmdCameraLightOn})
            printer.onCommand(command, [](PrinterSimulator &, const QString &) {
                return QList<PrinterSimulator::Reply>{};
            });
        return true;
    }
    if (name == QLatin1String("no-scanner-mode")) {
        state.scannerMode = false;
        return true;
    }
    if (name == QLatin1String("no-scan-module")) {
        state.scanModule = false;
        return true;
    }
    if (name == QLatin1String("ink")) {
        state.ink = {{0, 1, 0, 0}};
        return true;
    }
    if (name.startsWith(QLatin1String("up-light-e0="))) {
        bool ok = false;
        const int count = name.mid(12).toInt(&ok);
        if (!ok || count < 0)
            return false;
        QList<PrinterSimulator::Reply> errors;
        for (int i = 0; i < count; ++i)
            errors << PrinterSimulator::Reply::text(QStringLiteral("E0"));
        printer.script(CmdUpLightOn, errors);
        return true;
    }
    return false;
}
