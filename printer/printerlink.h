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

#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

class PrinterLink : public QObject
{
    Q_OBJECT

public:
    // A reply with nothing after it ends when the line has been quiet this long.
    static constexpr int QuietGapMs = 50;
    // A calibration reply is known to end at its closing brace; it is given
    // this long before what came of it is taken as the reply.
    static constexpr int CalibrationGapMs = 1000;
    static constexpr int ReadBudget = 16 * 1024;
    static constexpr int BudgetWindowMs = 100;
    // The port keeps at most this much unread.
    static constexpr int PortBufferSize = 16 * 1024;

    explicit PrinterLink(QSerialPort *port, QObject *parent = nullptr);

    // Takes what the port has, within the read budget, into replies.
    void readAvailable();
    bool hasReply() const { return m_framer.hasReply(); }
    QByteArray takeReply() { return m_framer.takeReply(); }

    // Writes a command as its local 8-bit text, in one write, when the port
    // is open; a closed port takes nothing. Returns whether it was written.
    bool send(const QString &command);

    // Forgets what was received and not yet handled (a new session, a closed port).
    void clear();

    // The errors after which the port is gone: the device was unplugged or
    // the other end hung up. The serial-port module reports that as a
    // resource error, or as a read or write error when the read or write
    // itself fails, or as an unknown error.
    static bool isLost(QSerialPort::SerialPortError error);

signals:
    // Something waits: a reply that a quiet gap ended, or bytes that the read
    // budget held back. The receiver calls readAvailable() and takes the
    // replies. Emitted from a timer, so always from the event loop.
    void repliesWaiting();

private:
    void quietGapEnded();
    void resumeReading();
    void reportDrops();

    QSerialPort *m_port;
    ReplyFramer m_framer;
    QTimer m_quietGap;
    QTimer m_resume;
    QElapsedTimer m_window;
    qint64 m_readInWindow = 0;
    QElapsedTimer m_dropLog;
    int m_droppedOverlong = 0;
    int m_droppedOverflow = 0;
};
