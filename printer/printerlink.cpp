#include "printer/printerlink.h"

#include "app/logging.h"

PrinterLink::PrinterLink(QSerialPort *port, QObject *parent) : QObject(parent), m_port(port)
{
    m_port->setReadBufferSize(PortBufferSize);
    m_quietGap.setSingleShot(true);
    connect(&m_quietGap, &QTimer::timeout, this, &PrinterLink::quietGapEnded);
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &PrinterLink::resumeReading);
}

void PrinterLink::readAvailable()
{
    if (!m_port->isOpen())
        return;
    if (!m_window.isValid() || m_window.elapsed() >= BudgetWindowMs) {
        m_window.start();
        m_readInWindow = 0;
    }
    const qint64 allowed = ReadBudget - m_readInWindow;
    if (allowed > 0) {
        const QByteArray bytes = m_port->read(allowed);
        m_readInWindow += bytes.size();
        if (!bytes.isEmpty()) {
            m_framer.feed(bytes);
            if (m_framer.hasPartial())
                m_quietGap.start(m_framer.partialAwaitsBrace() ? CalibrationGapMs : QuietGapMs);
            else
                m_quietGap.stop();
        }
    }
    // Bytes held back by the budget are taken in the next window; the port
    // stops reading from the device while its own buffer is full.
    if (m_port->bytesAvailable() > 0 && !m_resume.isActive())
        m_resume.start(int(qMax<qint64>(1, BudgetWindowMs - m_window.elapsed())));
    reportDrops();
}

bool PrinterLink::send(const QString &command)
{
    if (!m_port->isOpen())
        return false;
    return m_port->write(command.toLocal8Bit()) >= 0;
}

void PrinterLink::clear()
{
    m_framer.clear();
    m_quietGap.stop();
    m_resume.stop();
}

bool PrinterLink::isLost(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::UnknownError:
        return true;
    default:
        return false;
    }
}

void PrinterLink::quietGapEnded()
{
    m_framer.flush();
    if (m_framer.hasReply())
        emit repliesWaiting();
}

void PrinterLink::resumeReading()
{
    emit repliesWaiting();
}

void PrinterLink::reportDrops()
{
    const ReplyFramer::Dropped dropped = m_framer.takeDropped();
    m_droppedOverlong += dropped.overlong;
    m_droppedOverflow += dropped.overflow;
    if (m_droppedOverlong + m_droppedOverflow == 0)
        return;
    // One line per second at most, however long a flood lasts.
    if (m_dropLog.isValid() && m_dropLog.elapsed() < 1000)
        return;
    m_dropLog.start();
    if (m_droppedOverlong > 0)
        qCWarning(lcPrinter) << "printer link: dropped" << m_droppedOverlong << "replies longer than any printer reply";
    if (m_droppedOverflow > 0)
        qCWarning(lcPrinter) << "printer link: dropped" << m_droppedOverflow << "replies that came faster than they were handled";
    m_droppedOverlong = 0;
    m_droppedOverflow = 0;
}
