/*
 * Turns scenario names into settings of a simulator. A name changes the printer's state, queues
 * scripted answers or installs command handlers, and the simulator acts on these later, as
 * commands arrive. Scripted answers go before handlers, and handlers before the default answers,
 * which decides how combined scenarios mix.
 */
#include "support/printerscenarios.h"

#include "app/constants.h"
#include "support/calibrationprinter.h"
#include "support/printersimulator.h"

#include <memory>

QStringList printerScenarioNames()
{
    return {QStringLiteral("normal"), QStringLiteral("silent"), QStringLiteral("no-scanner-mode"),
            QStringLiteral("busy-after-mode=N"), QStringLiteral("no-scan-module"), QStringLiteral("ink"),
            QStringLiteral("up-light-e0=N"), QStringLiteral("background-light-e0=N"), QStringLiteral("camera-light-e0=N"),
            QStringLiteral("leaves-scanner-mode"), QStringLiteral("light-e0=N"), QStringLiteral("turntable-e0=N"),
            QStringLiteral("slow-status=MS"), QStringLiteral("turn-answer-late=MS"),
            QStringLiteral("turn-on-late-answer=MS"), QStringLiteral("calibration")};
}

namespace {

// Applies one trimmed name. False means that no scenario matched or that its number was missing,
// malformed or out of range; the number is checked before the printer is touched.
bool applyOne(PrinterSimulator &printer, const QString &name)
{
    PrinterSimulator::PrinterState &state = printer.state();
    if (name == QLatin1String("normal"))
        return true;
    if (name == QLatin1String("silent")) {
        // An empty list of replies leaves the command recorded as received but writes nothing
        // back.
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
    if (name == QLatin1String("calibration")) {
        new CalibrationPrinter(printer, CalibrationPrinter::Pace(), &printer);
        return true;
    }
    // "<name>=N": each of the commands answered "E0" N times before "ok".
    const QList<QPair<QString, QStringList>> errorScenarios{
        {QStringLiteral("up-light-e0="), {CmdUpLightOn}},
        {QStringLiteral("background-light-e0="), {CmdBackgroundLightOn}},
        {QStringLiteral("camera-light-e0="), {CmdCameraLightOn}},
        {QStringLiteral("light-e0="), {CmdLightAuto, CmdLightDark, CmdLightNormal, CmdLightBright}},
        {QStringLiteral("turntable-e0="), {CmdTurnStart60, CmdTurnStart61, CmdTurnStart90}}};
    // The prefixes are matched from the start of the name, so "up-light-e0=2" is not taken for
    // "light-e0=" and the order of the list does not matter.
    for (const auto &scenario : errorScenarios) {
        if (!name.startsWith(scenario.first))
            continue;
        bool ok = false;
        // For "light-e0=2" the nine characters of the prefix are dropped and "2" is read.
        // "light-e0=" alone fails to convert; a count of 0 is accepted and scripts nothing.
        const int count = name.mid(scenario.first.size()).toInt(&ok);
        if (!ok || count < 0)
            return false;
        QList<PrinterSimulator::Reply> errors;
        for (int i = 0; i < count; ++i)
            errors << PrinterSimulator::Reply::text(QStringLiteral("E0"));
        // Each command gets a queue of its own, used up one answer per command, after which the
        // usual answer returns. Queues are appended to, so "light-e0=1,light-e0=2" gives three
        // errors.
        for (const QString &command : scenario.second)
            printer.script(command, errors);
        return true;
    }
    if (name.startsWith(QLatin1String("busy-after-mode="))) {
        bool ok = false;
        const int polls = name.mid(int(qstrlen("busy-after-mode="))).toInt(&ok);
        if (!ok || polls < 0)
            return false;
        state.busyAfterModeCommand = polls;
        return true;
    }
    if (name.startsWith(QLatin1String("slow-status="))) {
        // Every status query answered MS milliseconds after it came: slower
        // than the fast poll asks, within the link's wait.
        bool ok = false;
        const int delayMs = name.mid(int(qstrlen("slow-status="))).toInt(&ok);
        if (!ok || delayMs < 0)
            return false;
        // The status is worked out when the query comes and only its sending waits, so a change of
        // state during the delay does not show in that answer.
        printer.onCommand(CmdQueryStatus, [delayMs](PrinterSimulator &p, const QString &command) {
            QList<PrinterSimulator::Reply> replies = p.defaultAnswer(command);
            for (PrinterSimulator::Reply &r : replies)
                r.after(delayMs);
            return replies;
        });
        return true;
    }
    // Both names set the same delay and differ only in what starts the turntable.
    for (const bool onAnswer : {false, true}) {
        const QLatin1String prefix(onAnswer ? "turn-on-late-answer=" : "turn-answer-late=");
        if (!name.startsWith(prefix))
            continue;
        // The turn command's "ok" MS milliseconds of the printer's own time
        // after the command; the turntable starts on the command, or on that
        // answer. A minute at most: the link has given up long before.
        bool ok = false;
        const int delayMs = name.mid(prefix.size()).toInt(&ok);
        if (!ok || delayMs < 0 || delayMs > 60000)
            return false;
        // The simulator multiplies this by its pace: 1000 at a pace of 0.5 delays the answer by
        // 500 ms.
        state.turnAnswerDelayMs = delayMs;
        state.turnsOnAnswer = onAnswer;
        return true;
    }
    if (name == QLatin1String("leaves-scanner-mode")) {
        // Once the lights are on, the second status poll after them finds the
        // printer out of scanner mode; the mode command brings it back for good.
        auto pollsSinceLights = std::make_shared<int>(-1);
        // The count is shared by both handlers and is -1 until the camera light command first
        // reaches this one. Later light commands do not restart it, so the printer leaves scanner
        // mode once only.
        printer.onCommand(CmdCameraLightOn, [pollsSinceLights](PrinterSimulator &p, const QString &command) {
            if (*pollsSinceLights < 0)
                *pollsSinceLights = 0;
            return p.defaultAnswer(command);
        });
        // The mode is dropped before the default answer is made, so the second poll itself already
        // reports it.
        printer.onCommand(CmdQueryStatus, [pollsSinceLights](PrinterSimulator &p, const QString &command) {
            if (*pollsSinceLights >= 0 && ++*pollsSinceLights == 2)
                p.state().scannerMode = false;
            return p.defaultAnswer(command);
        });
        return true;
    }
    return false;
}

}

// Names are applied from left to right up to the first that fails; those before it stay in force.
// An empty piece matches nothing, so "ink," returns false.
bool applyPrinterScenario(PrinterSimulator &printer, const QString &names)
{
    const QStringList parts = names.split(QLatin1Char(','));
    for (const QString &name : parts) {
        if (!applyOne(printer, name.trimmed()))
            return false;
    }
    return true;
}
