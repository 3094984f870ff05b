#pragma once
// The printer's panel used at a moment that the application's log tells,
// for the tests and benchmarks that run the binary against the simulator.
#include <QString>

class AppInstallation;
class PrinterSimulator;
class QProcess;

// The printer leaves scanner mode while the window waits for the status
// that its first light asks for (the "Home 1" road, not the idle one): from
// the cameras' first open the printer answers every status query busy, so
// that the window, once it asks for its light, polls for a ready printer;
// the first such answer seen in the log, it reports itself out of scanner
// mode instead (the scanner-mode command brings it back). False, with the
// step that did not come, when a step did not come within `ms` each.
bool leaveScannerModeAsTheLightIsAsked(const AppInstallation &install, const QProcess &app, PrinterSimulator &printer,
                                       int ms, QString *missing = nullptr);
