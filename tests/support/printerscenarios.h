#pragma once
// Named printers for the simulator, for runs of the application binary (in
// a test, or by hand with bin/printer_simulator):
//   normal            ready, in scanner mode, no ink, scan module fitted
//   silent            takes every command and answers nothing
//   no-scanner-mode   reports 9511 until the scanner-mode command comes
//   busy-after-mode=N answers N status queries busy (9801) after the
//                     scanner-mode command before it is ready (1 unless set)
//   no-scan-module    reports 9803: the scan module is missing
//   ink               an ink cartridge is fitted
//   up-light-e0=N     answers the up light "E0" N times before "ok"
//   background-light-e0=N, camera-light-e0=N   the same for the other lights
//   leaves-scanner-mode   leaves scanner mode at the second status poll after
//                     the lights are on (the printer's panel used while idle)
//   light-e0=N        answers each environment light command "E0" N times
//                     before "ok"
//   turntable-e0=N    answers each turntable start command "E0" N times
//                     before "ok"
//   slow-status=MS    answers each status query MS milliseconds after it
//                     came (slower than the fast poll asks)
//   turn-answer-late=MS   answers each turn command it acknowledges MS
//                     milliseconds of its own time (scaled by the pace) after
//                     it came; its turntable starts when the command comes
//   turn-on-late-answer=MS   the same, but its turntable starts as that
//                     answer goes out
//   calibration       also plays the calibration wizard's printer side, the
//                     panel confirming each step (support/calibrationprinter.h)
// Several, separated by commas, apply one after another ("light-e0=1,
// slow-status=300"); of two that answer the same command, the later answers.
#include <QString>
#include <QStringList>

class PrinterSimulator;

QStringList printerScenarioNames();

// Sets the simulator up as the named printer; false for an unknown name.
bool applyPrinterScenario(PrinterSimulator &printer, const QString &name);
