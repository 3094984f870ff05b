#include "printer/printerlink.h"

#include "app/logging.h"

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

PrinterLink::PrinterLink(QSerialPort *port, QObject *parent) : QObject(parent), m_port(port)
{
    m_port->setReadBufferSize(PortBufferSize);
    m_quietGap.setSingleShot(true);
    connect(&m_quietGap, &QTimer::timeout, this, &PrinterLink::quietGapEnded);
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &PrinterLink::resumeReading);
    // The port says so one round of the event loop after the write itself.
    connect(m_port, &QSerialPort::bytesWritten, this, [this]() {
        if (m_port->bytesToWrite() > 0)
            return;
        m_leaving = false;
        m_lastWrite.start();
    });
}

qint64 PrinterLink::msSinceCommandLeft() const
{
    if (m_leaving && m_port->isOpen())
        return 0;
    return m_lastWrite.isValid() ? m_lastWrite.elapsed() : -1;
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
                m_quietGap.start(m_framer.partialIsWhole() ? QuietGapMs : PieceGapMs);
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

bool PrinterLink::replyComingIn() const
{
    if (!m_port->isOpen())
        return false;
    if (m_framer.hasPartial() || m_port->bytesAvailable() > 0)
        return true;
#ifdef Q_OS_UNIX
    // Not waiting: only whether the line holds something the port has not
    // taken yet.
    pollfd line{int(m_port->handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & POLLIN);
#else
    return false;
#endif
}

bool PrinterLink::send(const QString &command)
{
    if (!m_port->isOpen())
        return false;
    const bool written = m_port->write(command.toLocal8Bit()) >= 0;
    m_leaving = m_leaving || written;
    return written;
}

void PrinterLink::clear()
{
    m_lost = false;
    m_leaving = false;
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

PrinterLink::Loss PrinterLink::noteError(QSerialPort::SerialPortError error)
{
    if (!isLost(error) || !m_port->isOpen())
        return Loss::None;
    if (m_lost)
        return Loss::Repeated;
    m_lost = true;
    return Loss::First;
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
    m_droppedNoise += dropped.noise;
    if (m_droppedOverlong + m_droppedOverflow + m_droppedNoise == 0)
        return;
    // One line per second at most, however long a flood lasts.
    if (m_dropLog.isValid() && m_dropLog.elapsed() < 1000)
        return;
    m_dropLog.start();
    if (m_droppedOverlong > 0)
        qCWarning(lcPrinter) << "printer link: dropped" << m_droppedOverlong << "replies longer than any printer reply";
    if (m_droppedOverflow > 0)
        qCWarning(lcPrinter) << "printer link: dropped" << m_droppedOverflow << "replies that came faster than they were handled";
    if (m_droppedNoise > 0)
        qCDebug(lcPrinter) << "printer link: dropped noise before" << m_droppedNoise << "replies";
    m_droppedOverlong = 0;
    m_droppedOverflow = 0;
    m_droppedNoise = 0;
}
