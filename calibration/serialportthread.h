#pragma once
// The calibration wizard's own link to the printer, in a thread of its own
// while the main window's port is closed. Every poll tick it writes one
// command: the status query, or the command the wizard injected since the
// last tick. Whatever arrives goes to the wizard as text; the worker reads
// no replies and keeps no protocol state.
//
// Made without parent and moved into its thread; process() runs from the
// thread's started(). It ends, for good, on close(), when the port is lost
// (an error after which the port is gone) and with no printer port that
// opens: finished() then lets the thread quit and the worker be deleted.
// Other errors of the port are only logged. Lost or not opened, the printer
// is gone, which lost() tells before finished().
#include <QObject>
#include <QSerialPort>
#include <QString>

class QTimer;

class SerialPortThread : public QObject
{
    Q_OBJECT

public:
    // The poll interval before the printer's pace factor.
    static constexpr int PollIntervalMs = 500;

    SerialPortThread();
    ~SerialPortThread() override;

signals:
    void finished();
    void lost();
    void Send_Respond(QString respond);

public slots:
    void close();
    void process();
    void timeout();
    void serialReceived();
    void ChangeCommand(QString command);
    void ErrorHandle(QSerialPort::SerialPortError error);

private:
    void end();

    QTimer *m_poll = nullptr;
    QSerialPort *m_port = nullptr;
    QString m_pending;
    bool m_ended = false;
};
