#pragma once
// The printer's side of the calibration wizard, played on a printer
// simulator: the calibration mode that "HLVv3/config=scancalibprepare"
// starts, the turntable homing, the board placed and confirmed on the panel,
// the turns between shots, the result taken, the written calibration (kept,
// so that a later "scancalibread" returns it) and the cancel. The person at
// the printer's panel confirms each step after a few status polls, or, with
// autoConfirm off, when the test calls confirmOnPanel().
//
// Status codes per phase: Idle 9800; Mode 9804 (clear the turntable);
// Homing 9801; BoardWait 9804 (place the board); BoardPlaced 9805; Turning
// 9801; ResultTaken 9806; Finishing 9806 and then Idle.
#include "calibration/calibrationrecord.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PrinterSimulator;

// How many status polls each step of the printer's calibration mode lasts.
struct CalibrationPrinterPace {
    int modePolls = 3;       // 9804 before the panel's confirmation starts the homing
    int homingPolls = 6;     // 9801 while the turntable homes
    int boardPolls = 3;      // 9804 before the board is confirmed placed
    int turnPolls = 2;       // 9801 while the turntable turns, and until it stands
    int finishPolls = 3;     // 9806 after the write, before the printer is idle again
    bool autoConfirm = true; // the panel confirms by itself after the polls above
};

class CalibrationPrinter : public QObject
{
    Q_OBJECT

public:
    enum class Phase { Idle, Mode, Homing, BoardWait, BoardPlaced, Turning, ResultTaken, Finishing };

    using Pace = CalibrationPrinterPace;

    explicit CalibrationPrinter(PrinterSimulator &printer, Pace pace = Pace(), QObject *parent = nullptr);

    Phase phase() const { return m_phase; }
    // Turntable angle in degrees since the last prepare (the simulator's
    // turntable, which the prepare homes and the turn commands turn); safe
    // from another thread, so a camera stand-in can picture the board as it
    // stands.
    double angle() const;
    int turnCount() const { return m_turns; }
    // "ok", "fail" or empty: the last result the wizard reported.
    QString reportedResult() const { return m_result; }
    bool recordWritten() const { return m_written; }
    // The values of the last write, and its payload text.
    CalibrationRecord writtenRecord() const { return m_record; }
    QString writtenPayload() const { return m_payload; }
    int writtenCount() const { return m_writtenCount; }

    // The person at the panel confirms the current step (Mode or BoardWait).
    void confirmOnPanel();
    // The person leaves the calibration on the panel: the printer is idle.
    void leaveOnPanel();
    // The printer keeps taking commands but answers nothing.
    void setAnswering(bool answering) { m_answering = answering; }

private:
    int status();
    void commandSeen(const QString &command);

    PrinterSimulator &m_printer;
    Pace m_pace;
    Phase m_phase = Phase::Idle;
    int m_polls = 0;
    int m_turns = 0;
    QString m_result;
    bool m_written = false;
    int m_writtenCount = 0;
    CalibrationRecord m_record{};
    QString m_payload;
    bool m_answering = true;
};
