/*
 * Plays a printer in calibration as a state machine with two inputs: the commands the simulator
 * receives and the status queries sent to it. The constructor registers the replies and connects
 * commandSeen(), which changes the phase on a command, while status() counts queries and moves on
 * once a phase has been polled long enough. There is no timer here, so a printer nobody polls
 * stays in its phase.
 */
#include "support/calibrationprinter.h"

#include "app/constants.h"
#include "calibration/wizardsteps.h"
#include "printer/printerprotocol.h"
#include "support/printersimulator.h"

namespace ws = wizardsteps;
namespace pp = printerprotocol;

namespace {
const QString WritePrefix = QStringLiteral("HLVv3/config=scancalibwrite:{");
}

CalibrationPrinter::CalibrationPrinter(PrinterSimulator &printer, Pace pace, QObject *parent)
    : QObject(parent), m_printer(printer), m_pace(pace)
{
    using Reply = PrinterSimulator::Reply;
    // status() runs before m_answering is looked at, so the phases move on with each query even
    // while the printer is silent.
    m_printer.onCommand(CmdQueryStatus, [this](PrinterSimulator &, const QString &) {
        const int code = status();
        return m_answering ? QList<Reply>{Reply::text(QStringLiteral("j:%1").arg(code))} : QList<Reply>{};
    });
    const auto ok = [this](PrinterSimulator &, const QString &) {
        return m_answering ? QList<Reply>{Reply::text(QStringLiteral("ok"))} : QList<Reply>{};
    };
    for (const QString &command : {ws::CmdCalibrationPrepare, ws::CmdCalibrationFirstTurn, ws::CmdCalibrationTurn,
                                   ws::CmdCalibrationResultOk, ws::CmdCalibrationResultFail, ws::CmdCalibrationCancel})
        m_printer.onCommand(command, ok);
    // The write's text varies with its values: it is read as it arrives and
    // answered by the simulator's "ok" for any config command.
    connect(&m_printer, &PrinterSimulator::commandReceived, this, &CalibrationPrinter::commandSeen);
}

void CalibrationPrinter::commandSeen(const QString &command)
{
    // A prepare restarts the sequence from any phase. The last written record, its payload and the
    // write count survive it.
    if (command == ws::CmdCalibrationPrepare) {
        m_phase = Phase::Mode;
        m_polls = 0;
        m_turns = 0;
        m_result.clear();
    } else if (command == ws::CmdCalibrationCancel) {
        m_phase = Phase::Idle;
    } else if ((command == ws::CmdCalibrationFirstTurn || command == ws::CmdCalibrationTurn)
               && (m_phase == Phase::BoardPlaced || m_phase == Phase::Turning)) {
        // A turn asked for in any other phase is not counted and changes nothing here, though the
        // "ok" handler does not look at the phase. A second turn command during a turn restarts
        // the poll count.
        ++m_turns;
        m_phase = Phase::Turning;
        m_polls = 0;
    } else if (command == ws::CmdCalibrationResultOk || command == ws::CmdCalibrationResultFail) {
        m_result = command == ws::CmdCalibrationResultOk ? QStringLiteral("ok") : QStringLiteral("fail");
        m_phase = Phase::ResultTaken;
    } else if (command.startsWith(WritePrefix) && command.endsWith(QLatin1Char('}'))) {
        // The prefix already holds the opening brace, so dropping it and the last character leaves
        // the bare list: "{1,2}" gives "1,2".
        m_payload = command.mid(WritePrefix.size(), command.size() - WritePrefix.size() - 1);
        const QStringList values = m_payload.split(QLatin1Char(','));
        // Cleared first so that a short write leaves zeros, not values of the write before. Values
        // beyond the record are dropped, text that is no number reads as 0, and m_written is true
        // only when the count matches exactly.
        m_record.fill(0.0f);
        for (int i = 0; i < values.size() && i < int(m_record.size()); ++i)
            m_record[size_t(i)] = values.at(i).toFloat();
        m_written = values.size() == int(m_record.size());
        ++m_writtenCount;
        // The printer keeps what it was given: the next read returns it.
        m_printer.state().calibration = m_payload;
        m_phase = Phase::Finishing;
        m_polls = 0;
    }
}

double CalibrationPrinter::angle() const
{
    return m_printer.turntableAngle();
}

void CalibrationPrinter::confirmOnPanel()
{
    if (m_phase == Phase::Mode)
        m_phase = Phase::Homing;
    else if (m_phase == Phase::BoardWait)
        m_phase = Phase::BoardPlaced;
    // Also restarts the count in phases that need no confirmation, so a call during Homing or
    // Turning prolongs that step.
    m_polls = 0;
}

void CalibrationPrinter::leaveOnPanel()
{
    m_phase = Phase::Idle;
}

int CalibrationPrinter::status()
{
    // Counted before the comparisons below: with modePolls 3, polls one to three answer the mode
    // and the fourth confirms.
    ++m_polls;
    switch (m_phase) {
    case Phase::Idle:
        return pp::StatusReady;
    case Phase::Mode:
        if (m_pace.autoConfirm && m_polls > m_pace.modePolls)
            confirmOnPanel();
        // confirmOnPanel() may just have changed the phase, so it is read again and the confirming
        // poll already answers for the new one.
        return m_phase == Phase::Mode ? pp::StatusCalibrationMode : pp::StatusBusy;
    case Phase::Homing:
        if (m_polls > m_pace.homingPolls) {
            m_phase = Phase::BoardWait;
            // Without this the homing polls would count towards boardPolls and the board would be
            // confirmed at once.
            m_polls = 0;
            return pp::StatusCalibrationMode;
        }
        return pp::StatusBusy;
    case Phase::BoardWait:
        if (m_pace.autoConfirm && m_polls > m_pace.boardPolls)
            confirmOnPanel();
        return m_phase == Phase::BoardWait ? pp::StatusCalibrationMode : pp::StatusBoardPlaced;
    case Phase::BoardPlaced:
        return pp::StatusBoardPlaced;
    case Phase::Turning:
        // Both must hold: enough polls, and the simulator's turntable at rest.
        if (m_polls > m_pace.turnPolls && !m_printer.turntableTurning()) {
            // The turn is over: the board stands at its new angle.
            m_phase = Phase::BoardPlaced;
            return pp::StatusBoardPlaced;
        }
        return pp::StatusBusy;
    case Phase::ResultTaken:
        return pp::StatusResultTaken;
    case Phase::Finishing:
        if (m_polls > m_pace.finishPolls) {
            m_phase = Phase::Idle;
            return pp::StatusReady;
        }
        return pp::StatusResultTaken;
    }
    return pp::StatusReady;
}
