#include "printer/printerlink.h"

#include "app/logging.h"
#include "capture/turntablemotion.h"

#include <QAbstractEventDispatcher>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

PrinterLink::PrinterLink(QSerialPort *port, QObject *parent) : QObject(parent), m_port(port), m_clock(turntableClockMs)
{
    m_port->setReadBufferSize(PortBufferSize);
    m_quietGap.setSingleShot(true);
    connect(&m_quietGap, &QTimer::timeout, this, &PrinterLink::quietGapEnded);
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &PrinterLink::resumeReading);
    // Only wakes the event loop, whose rounds look at the line; ends itself
    // once the answer could be of no use to the capture any more.
    m_lookClosely.setInterval(capturetick::LookEveryMs);
    m_lookClosely.setTimerType(Qt::PreciseTimer);
    connect(&m_lookClosely, &QTimer::timeout, this, [this] {
        if (msSinceTimedCommandWritten() > LookCloselyMs)
            m_lookClosely.stop();
    });
    // The port says so from the event loop, once the bytes are on their way.
    connect(m_port, &QSerialPort::bytesWritten, this, [this](qint64 bytes) {
        m_bytesLeft += bytes;
        if (m_timedEnd >= 0 && m_timed.commandLeftMs < 0 && m_bytesLeft >= m_timedEnd)
            m_timed.commandLeftMs = m_clock();
    });
    // Each round of the event loop, whether it waits or only looks.
    if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance(thread())) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &PrinterLink::lookAtLine);
        connect(loop, &QAbstractEventDispatcher::awake, this, &PrinterLink::lookAtLine);
    }
}

void PrinterLink::setClock(std::function<qint64()> clock)
{
    m_clock = clock ? std::move(clock) : std::function<qint64()>(turntableClockMs);
}

void PrinterLink::timeLastCommand()
{
    m_timedEnd = m_lastCommandEnd;
    m_timed = Timing();
    endWatch();
    if (m_timedEnd < 0) {
        // The port took none of it: gone at once, and nothing will answer.
        m_timed.commandWrittenMs = m_clock();
        m_timed.commandLeftMs = m_timed.commandWrittenMs;
        return;
    }
    m_timed.commandWrittenMs = m_lastCommandWrittenMs;
    if (m_lastCommandLeftMs >= 0)
        m_timed.commandLeftMs = m_lastCommandLeftMs;
    else if (m_bytesLeft >= m_timedEnd)
        m_timed.commandLeftMs = m_clock();
    m_watching = true;
    m_lookClosely.start();
}

qint64 PrinterLink::msSinceTimedCommandLeft() const
{
    return m_timed.commandWrittenMs >= 0 && m_timed.commandLeftMs >= 0 ? m_clock() - m_timed.commandLeftMs : -1;
}

qint64 PrinterLink::msSinceTimedCommandWritten() const
{
    return m_timed.commandWrittenMs >= 0 ? m_clock() - m_timed.commandWrittenMs : -1;
}

void PrinterLink::lookAtLine()
{
    if (!m_watching)
        return;
    // Anything that came back ends the watch when it is read; until then a
    // look that finds the port, the framer and the line empty is a moment the
    // answer had not come yet, and the first that finds something a moment
    // it had. The clock is read before the line: a look that finds nothing
    // was made no earlier than its time, one that finds something no later.
    const qint64 before = m_clock();
    if (!m_framer.hasReply() && !replyComingIn()) {
        m_timed.answerNotBeforeMs = before;
        return;
    }
    if (m_timed.answerSeenMs < 0)
        m_timed.answerSeenMs = m_clock();
    m_lookClosely.stop();
}

void PrinterLink::endWatch()
{
    m_watching = false;
    m_lookClosely.stop();
}

void PrinterLink::takeWhatTheLineHolds()
{
    // Only when the line holds something: a zero wait that finds nothing is
    // a timeout error of the port, and every error of the port is told.
    // With bytes there, the zero wait reads them into the port at once.
    if (lineHoldsBytes())
        m_port->waitForReadyRead(0);
}

bool PrinterLink::lineHoldsBytes() const
{
    if (!m_port->isOpen())
        return false;
#ifdef Q_OS_UNIX
    // Not waiting: only whether the line holds something the port has not
    // taken yet.
    pollfd line{int(m_port->handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & POLLIN);
#else
    return false;
#endif
}

bool PrinterLink::lineTakesBytes() const
{
#ifdef Q_OS_UNIX
    // A write into a full line would fail as a write error of the port,
    // which the window takes for a lost printer; a line that is gone tells
    // its error from the event loop, as it always has, not inside a send.
    pollfd line{int(m_port->handle()), POLLOUT, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) == POLLOUT;
#else
    return false;
#endif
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
            if (m_watching) {
                m_timed.answerReadMs = m_clock();
                endWatch();
            }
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
    return m_framer.hasPartial() || m_port->bytesAvailable() > 0 || lineHoldsBytes();
}

bool PrinterLink::send(const QString &command)
{
    m_lastCommandEnd = -1;
    if (!m_port->isOpen())
        return false;
    const qint64 handed = m_clock();
    const qint64 written = m_port->write(command.toLocal8Bit());
    if (written < 0)
        return false;
    m_bytesWritten += written;
    m_lastCommandEnd = m_bytesWritten;
    m_lastCommandWrittenMs = handed;
    m_lastCommandLeftMs = -1;
    // On the line now, not when the event loop next comes round: the
    // printer acts on a command as it arrives (the turntable starts on its
    // command), and the moment it left is then known however busy the
    // window is afterwards.
    if (lineTakesBytes() && m_port->flush() && m_port->bytesToWrite() == 0)
        m_lastCommandLeftMs = m_clock();
    return true;
}

void PrinterLink::clear()
{
    m_lost = false;
    // What a closed port still held will never leave; an open one still
    // tells of its bytes as they go.
    if (!m_port->isOpen())
        m_bytesLeft = m_bytesWritten;
    m_lastCommandEnd = -1;
    m_timedEnd = -1;
    m_timed = Timing();
    endWatch();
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
