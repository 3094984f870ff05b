#pragma once
// A printer in scanner mode on the master side of a real pseudo-terminal.
// The code under test opens the slave side with its own QSerialPort, listed
// by the serial-port catalogue with the printer's USB identifiers
// (portEntry(), portListEntry()), and talks to it as to the real printer.
//
// The simulator answers each command from its printer state (state()): the
// status code follows from scanner mode, scan module, busy polls and the
// calibration mode; the ink, firmware, serial number and stored calibration
// are fields; lights, the scanner-mode command, the turntable and the
// calibration commands are acknowledged. The turntable turns as an
// acknowledged turn command says, in real time, and its motion can be
// published for picture cameras that follow it (setTurntableFile()). A test
// changes
// that state, scripts the next answers to a command (script(), including
// replies cut into pieces, merged with the next one, "E0", silence or any
// bytes), replaces the answer to a command for good (onCommand()), sends
// unsolicited bytes or a flood, or makes the device vanish. Everything the
// other side writes is recorded with its arrival time, for asserting the
// exact commands on the wire and the pauses between them.
//
// Commands have no terminator: the simulator cuts the byte stream at each
// "HLVv3/" and knows when a command text is complete by its form.
//
// It runs on the event loop of the thread that made it: in a test process
// it serves an application binary started beside it as well as code in the
// test itself. bin/printer_simulator runs one in a process of its own.
#include "calibration/calibrationrecord.h"
#include "capture/turntablemotion.h"
#include "printer/printerpace.h"
#include "printer/serialportentry.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>

class QSocketNotifier;

class PrinterSimulator : public QObject
{
    Q_OBJECT

public:
    // One answer as it goes over the wire.
    struct Reply {
        QByteArray bytes;       // exactly what is written; empty: silence
        QList<int> cuts;        // write in pieces, cut after these byte counts
        int pieceGapMs = 5;     // between two pieces
        int delayMs = 0;        // from the command to the first piece
        bool holdForNext = false;  // goes out with the next answer, in one write
        bool addLineEnd = false;   // the printer's line end follows the bytes
        // Runs once its last byte is written (not for an answer held for the
        // next): a test's hook into the moment the answer is on the line.
        std::function<void()> written;

        // A reply text and the printer's line end.
        static Reply text(const QString &text);
        static Reply raw(const QByteArray &bytes);
        static Reply silence() { return Reply(); }
        Reply &cutAfter(QList<int> counts);
        Reply &after(int ms);
        Reply &heldForNext();
        Reply &whenWritten(std::function<void()> step);
    };

    // Decides the answer to one command; may change the printer's state.
    using Handler = std::function<QList<Reply>(PrinterSimulator &, const QString &command)>;

    struct PrinterState {
        bool scannerMode = true;
        bool scanModule = true;
        // Status queries still answered busy (9801), for example after the
        // scanner-mode command while the printer homes its turntable.
        int busyPolls = 0;
        // Busy polls that the scanner-mode command (and the calibration
        // mode's homing) brings.
        int busyAfterModeCommand = 1;
        // In the calibration mode ("scancalibprepare" until "scancalibcancel")
        // the ready status is 9804; the board and result codes (9805, 9806)
        // come from scriptStatus().
        bool calibrationMode = false;
        std::array<int, 4> ink{{0, 0, 0, 0}};
        QString firmware = QStringLiteral("V1.6.0");
        QString serialNumber = QStringLiteral("HLV-SIM-000042");
        // The stored calibration payload (54 values by default); the reply is
        // "scancalibread:{" + payload + "}". "scancalibwrite:{...}" replaces it.
        QString calibration;
        QByteArray lineEnd = QByteArrayLiteral("\r\n");
        // What the acknowledged scan-time commands did: the scan module's
        // LED level last set (-1 before any) and the turntable's starts.
        int ledLevel = -1;
        int turntableStarts = 0;
        // The printer's own time runs at this factor, as the application's
        // waits do under VELASCA_PRINTER_PACE (read from it by default): a
        // turn command's SPEED is the seconds a full turn takes at factor 1.
        double turnPace = printerpace::factor();
        // A printer slow to answer a turn command it acknowledges: its "ok"
        // goes out this many milliseconds of its own time (scaled by
        // turnPace) after the command came. Its turntable starts when the
        // command comes, or when that answer goes out.
        int turnAnswerDelayMs = 0;
        bool turnsOnAnswer = false;
    };

    struct Command {
        QString text;
        double atMs = 0;  // arrival, milliseconds since the simulator was made
    };

    explicit PrinterSimulator(QObject *parent = nullptr);
    ~PrinterSimulator() override;

    bool isOpen() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }
    // The printer's end of the line, for a test that looks whether bytes
    // have reached it before the simulator's event loop reads them.
    int masterHandle() const { return m_master; }
    // The catalogue's entry for this printer with the given identifiers (hex).
    SerialPortEntry portEntry(const QString &vendorId, const QString &productId) const;
    // The same as one entry of VELASCA_SERIAL_PORTS.
    QString portListEntry(const QString &vendorId, const QString &productId) const;

    PrinterState &state() { return m_state; }
    // The 54 values the default calibration payload holds.
    static CalibrationRecord defaultCalibration();

    // The next answers to `command`, one per time it comes; afterwards the
    // printer answers from its state again.
    void script(const QString &command, const QList<Reply> &answers);
    // The next status replies, one code per status query.
    void scriptStatus(const QList<int> &codes);
    // Answers `command` with `handler` from now on.
    void onCommand(const QString &command, Handler handler);

    // Writes bytes nobody asked for.
    void send(const Reply &reply);
    // Writes `pattern` over and over, as fast as the other side takes it,
    // until stopFlood().
    void startFlood(const QByteArray &pattern);
    void stopFlood();
    // The device goes away: both ends of the pseudo-terminal are closed.
    void vanish();

    const QList<Command> &received() const { return m_received; }
    QStringList receivedTexts() const;
    // Every byte the other side wrote, as it came.
    const QByteArray &receivedBytes() const { return m_receivedBytes; }
    void clearReceived();
    // Runs the event loop until `count` commands have come in all (or the
    // time is up); returns whether they came.
    bool waitForCommands(int count, int timeoutMs);
    // Runs the event loop until `command` has come `occurrences` times.
    bool waitForCommand(const QString &command, int timeoutMs, int occurrences = 1);

    // The turntable. A turn command ("scan:{"SPEED":s,"ANGLE":a,"TASK":"START"}")
    // answered "ok", whoever answered it, turns it by a degrees at 360/s
    // degrees a second (scaled by turnPace) from where it stands; "HOME"
    // and entering the calibration mode bring it back to 0 at once. Angles
    // are counted as the commands count them. As a printer does, it starts
    // when the command arrives, not when its answer goes out: an answer that
    // is delayed, cut into pieces or held for the next one leaves the start
    // where it was; with state().turnsOnAnswer it starts as its "ok" goes
    // out instead (state().turnAnswerDelayMs delays it). Safe from any
    // thread.
    TurntableMotion turntable() const;
    double turntableAngle() const;
    bool turntableTurning() const;
    // Publishes the motion into `path` now and at every change
    // (capture/turntablemotion.h); empty stops publishing.
    void setTurntableFile(const QString &path);

    // The answer from the printer's state alone (no scripts, no handlers).
    QList<Reply> defaultAnswer(const QString &command);
    int currentStatus();

signals:
    void commandReceived(const QString &command);

private:
    void readCommands();
    void cutCommands(bool quiet);
    void answer(const QString &command);
    void queueReply(const Reply &reply);
    void writePending();
    void floodMore();
    void moveTurntable(const QString &command, const QList<Reply> &replies);
    static bool isTurnStart(const QString &command);
    static bool acknowledges(const QList<Reply> &replies);
    void setTurntable(const TurntableMotion &motion);

    struct Piece {
        QByteArray bytes;
        double notBeforeMs = 0;
        std::function<void()> written;
    };

    int m_master = -1;
    int m_slaveKeep = -1;
    QString m_slavePath;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QElapsedTimer m_clock;
    QTimer m_quietGap;
    QTimer m_writeTimer;
    QByteArray m_in;
    QByteArray m_receivedBytes;
    QList<Command> m_received;
    PrinterState m_state;
    QHash<QString, QList<Reply>> m_scripts;
    QList<int> m_statusScript;
    QHash<QString, Handler> m_handlers;
    QByteArray m_held;
    QList<Piece> m_out;
    QByteArray m_flood;
    mutable QMutex m_turntableLock;
    TurntableMotion m_turntable;
    QString m_turntableFile;
};

Q_DECLARE_METATYPE(PrinterSimulator::Reply)
