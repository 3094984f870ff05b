/*
 * Opens the chosen serial port at 9600 baud, 8 data bits, no parity and one stop bit, then writes
 * one pending command at each timer tick. m_pending is a single slot: ChangeCommand() overwrites
 * it, and timeout() sends it and puts the status query back. Received bytes are decoded and passed
 * on as they come. Every ending goes through end(), whose m_ended flag lets finished() out once;
 * the destructor closes the port.
 */
#include "calibration/serialportthread.h"

#include "app/constants.h"
#include "app/logging.h"
#include "calibration/calibrationport.h"
#include "printer/printerlink.h"
#include "printer/printerpace.h"
#include "printer/printerprotocol.h"
#include "printer/serialportcatalogue.h"

#include <QTimer>

SerialPortThread::SerialPortThread() = default;

SerialPortThread::~SerialPortThread()
{
    qCDebug(lcCalibration) << "Close SerialPortThread";
    if (m_poll && m_poll->isActive())
        m_poll->stop();
    if (m_port && m_port->isOpen())
        m_port->close();
}

void SerialPortThread::process()
{
    qCDebug(lcCalibration) << "Start SerialPortThread";
    // Made here and not in the constructor, so that the timer is created in the thread that runs
    // it.
    m_poll = new QTimer(this);

    const QList<SerialPortEntry> ports = serialPortCatalogue().availablePorts();
    for (const SerialPortEntry &port : ports)
        qCDebug(lcCalibration).noquote() << calibrationPortLine(port);
    const int chosen = chooseCalibrationPort(ports, loadedPrinterIds());
    // A negative choice leaves m_port null, which takes the same path below as a port that fails
    // to open.
    if (chosen >= 0) {
        qCDebug(lcCalibration) << "list =" << ports.at(chosen).portName;
        m_port = new QSerialPort(ports.at(chosen).portName, this);
    }

    if (m_port && m_port->open(QIODevice::ReadWrite)) {
        qCDebug(lcCalibration) << "port sucess here";
        m_port->setBaudRate(QSerialPort::Baud9600, QSerialPort::AllDirections);
        qCDebug(lcCalibration) << "setBaudRate sucess here";
        m_port->setDataBits(QSerialPort::Data8);
        qCDebug(lcCalibration) << "setDataBits sucess here";
        m_port->setParity(QSerialPort::NoParity);
        qCDebug(lcCalibration) << "setParity sucess here";
        m_port->setStopBits(QSerialPort::OneStop);
        qCDebug(lcCalibration) << "setStopBits sucess here";
        m_port->setFlowControl(QSerialPort::NoFlowControl);
        qCDebug(lcCalibration) << "setFlowControl sucess here";
        connect(m_port, &QSerialPort::readyRead, this, &SerialPortThread::serialReceived);
        // Connected only after the open succeeded, so a failed open is told once, by the else
        // branch, and not by ErrorHandle() as well.
        connect(m_port, &QSerialPort::errorOccurred, this, &SerialPortThread::ErrorHandle);
        connect(m_poll, &QTimer::timeout, this, &SerialPortThread::timeout);
        m_poll->start(printerpace::scaled(PollIntervalMs));
    } else {
        qCDebug(lcCalibration) << "port error here";
        emit lost();
        end();
    }
    // Set in time although the timer already runs: its first tick needs the event loop, which
    // waits for this slot to return. Only this first query has a line end added.
    m_pending = CmdQueryStatus + QLatin1Char('\n');
}

void SerialPortThread::timeout()
{
    if (m_ended || !m_port)
        return;
    // Commands go out as they were given, with no line end added. Two ChangeCommand() calls
    // between two ticks leave only the second to be sent.
    m_port->write(m_pending.toUtf8());
    m_pending = CmdQueryStatus;
}

void SerialPortThread::serialReceived()
{
    if (!m_port)
        return;
    const QByteArray bytes = m_port->readAll();
    qCDebug(lcCalibration) << "received" << bytes.left(200);
    // Each chunk is sent on by itself; a reply that arrives in two reads reaches the receiver as
    // two signals.
    emit Send_Respond(printerprotocol::decodeReply(bytes));
}

void SerialPortThread::ChangeCommand(QString command)
{
    qCDebug(lcCalibration) << "ChangeCommand" << command.left(200);
    m_pending = command;
}

void SerialPortThread::ErrorHandle(QSerialPort::SerialPortError error)
{
    // The port reports its cleared error as NoError; that ends nothing. A
    // lost port repeats its error until it is closed: told once.
    if (error == QSerialPort::NoError || m_ended)
        return;
    qCDebug(lcCalibration) << "error : " << error;
    if (!PrinterLink::isLost(error))
        return;
    emit lost();
    end();
}

void SerialPortThread::close()
{
    end();
}

void SerialPortThread::end()
{
    // A port error repeats until the port is closed; the worker ends once.
    if (m_ended)
        return;
    // Set before finished() is emitted, so a further error or close() during or after it does
    // nothing, and timeout() writes no more although the port is still open.
    m_ended = true;
    if (m_poll)
        m_poll->stop();
    // The port closes with the worker, from the event loop: an error comes
    // from inside the serial-port module's own read or write.
    emit finished();
}
