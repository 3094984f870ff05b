#pragma once
// What stands between the window and its printer port: reads what arrives,
// at a bounded rate, into replies (ReplyFramer), writes commands, and tells
// a lost port from the other errors. The port stays the window's; this
// object only works on it.
//
// Bounds, so that whatever the other end sends costs little: at most
// ReadBudget bytes are taken from the port per BudgetWindowMs (the rest
// waits in the port, whose own buffer is capped, so a flooding sender is
// held up rather than our memory grown); replies longer than the protocol's
// longest are dropped; the reply queue is bounded; and every drop is logged
// once per burst.
#include "printer/replyframer.h"
#include "scan/capturetick.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>

class PrinterLink : public QObject
{
    Q_OBJECT

public:
    // A reply of a whole shape with nothing after it ends when the line has
    // been quiet this long.
    static constexpr int QuietGapMs = 50;
    // Any other bytes (a reply in pieces, a reply without a known end) are
    // taken as a reply only after the line has been quiet this long: longer
    // than the pauses of a busy printer or hub between two pieces.
    static constexpr int PieceGapMs = 1000;
    static constexpr int ReadBudget = 16 * 1024;
    static constexpr int BudgetWindowMs = 100;
    // The port keeps at most this much unread.
    static constexpr int PortBufferSize = 16 * 1024;
    // How long after a command was written the link looks at the line
    // closely for its answer: longer than any answer whose time the capture
    // can still use (a step at the printer's own pace, a second); a later
    // one is timed by the rounds the event loop makes anyway.
    static constexpr int LookCloselyMs = 2000;

    explicit PrinterLink(QSerialPort *port, QObject *parent = nullptr);

    // Takes what the port has, within the read budget, into replies.
    void readAvailable();
    // Takes into the port what the system's line buffer holds now, without
    // waiting; the port then tells its readers as it does for bytes that
    // come on their own (readyRead).
    void takeWhatTheLineHolds();
    // Bytes have come that are not read as replies yet: a reply whose shape
    // is not whole, or bytes still waiting in the port or in the system's
    // line buffer (a busy window has not read them).
    bool replyComingIn() const;

    // The command that waits for an answer is timed from when it left for
    // the line, by the monotonic clock (turntableClockMs()). A command is put
    // on the line as it is written, when the line takes it, so it leaves at a
    // moment that a stall of the window cannot move; what the line does not
    // take at once the port writes from the event loop, and it counts as
    // gone when the port says so. timeLastCommand() starts timing the last
    // command written; a command the port would not take counts as gone at
    // once.
    void timeLastCommand();
    // How long ago the timed command left; -1 while it is still leaving or
    // when none is timed.
    qint64 msSinceTimedCommandLeft() const;
    // How long ago the timed command was handed to the port; -1 when none is
    // timed.
    qint64 msSinceTimedCommandWritten() const;
    // When the timed command and what came back after it went over the line,
    // on the link's clock; -1 where not known (nothing timed, not left yet,
    // never looked, nothing back yet). Until something comes back, the link
    // looks at the line at each round of its thread's event loop, and keeps
    // that loop coming round at least every capturetick::LookEveryMs for
    // LookCloselyMs after the command was written: a look that finds nothing
    // bounds the arrival of the answer from below, the first that finds
    // something from above, and looks that close together tell that the
    // program was running as the answer came, however late the window
    // handles it. The capture takes the turn's start from this record of the
    // turn command as it stands.
    using Timing = capturetick::TurnEvidence;
    const Timing &timedCommand() const { return m_timed; }
    // The clock of these times; null is the monotonic clock. It must be the
    // capture's clock, which counts the turn from them.
    void setClock(std::function<qint64()> clock);
    bool hasReply() const { return m_framer.hasReply(); }
    QByteArray takeReply() { return m_framer.takeReply(); }

    // Writes a command as its local 8-bit text, in one write, when the port
    // is open, and puts it on the line at once when the line has room; a
    // closed port takes nothing. Returns whether it was written.
    bool send(const QString &command);

    // Forgets what was received and not yet handled (a new session, a closed port).
    void clear();

    // The errors after which the port is gone: the device was unplugged or
    // the other end hung up. The serial-port module reports that as a
    // resource error, or as a read or write error when the read or write
    // itself fails, or as an unknown error.
    static bool isLost(QSerialPort::SerialPortError error);

    // What an error of the port means: none of the losses, the first sign
    // that the open port is gone, or the same loss again (a lost port
    // repeats its error until it is closed; clear() forgets it).
    enum class Loss { None, First, Repeated };
    Loss noteError(QSerialPort::SerialPortError error);

signals:
    // Something waits: a reply that a quiet gap ended, or bytes that the read
    // budget held back. The receiver calls readAvailable() and takes the
    // replies. Emitted from a timer, so always from the event loop.
    void repliesWaiting();

private:
    bool lineHoldsBytes() const;
    bool lineTakesBytes() const;
    // A round of the event loop: while nothing has come back after the
    // timed command, a line found empty is noted, and so is the first look
    // that finds something.
    void lookAtLine();
    void endWatch();
    void quietGapEnded();
    void resumeReading();
    void reportDrops();

    QSerialPort *m_port;
    std::function<qint64()> m_clock;
    ReplyFramer m_framer;
    QTimer m_quietGap;
    QTimer m_resume;
    QTimer m_lookClosely;
    QElapsedTimer m_window;
    qint64 m_readInWindow = 0;
    QElapsedTimer m_dropLog;
    int m_droppedOverlong = 0;
    int m_droppedOverflow = 0;
    int m_droppedNoise = 0;
    bool m_lost = false;
    // Bytes handed to the port and bytes the port says have left, counted
    // from its opening; where the last command written ends among them.
    qint64 m_bytesWritten = 0;
    qint64 m_bytesLeft = 0;
    qint64 m_lastCommandEnd = -1;
    // When the last command was handed to the port and put on the line
    // whole (-1: left to the event loop).
    qint64 m_lastCommandWrittenMs = -1;
    qint64 m_lastCommandLeftMs = -1;
    // The timed command's end among the bytes written (-1: none is timed),
    // its timing, and whether the line is looked at for what comes back.
    qint64 m_timedEnd = -1;
    Timing m_timed;
    bool m_watching = false;
};
