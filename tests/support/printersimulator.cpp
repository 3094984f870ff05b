/*
 * Plays a printer on the master end of a pseudo-terminal whose slave end the application opens as
 * its serial port. Bytes read gather in m_in, cutCommands splits them into commands, and answer
 * takes the replies from the scripts, the status script, the handlers or the defaults, in that
 * order. queueReply turns replies into timed pieces in m_out, and writePending sends them in
 * order. Reading and delayed writing need a running Qt event loop. The turntable's motion and its
 * file path are kept under a lock of their own.
 */
#include "support/printersimulator.h"

#include "app/constants.h"
#include "printer/printerprotocol.h"

#include <QRegularExpression>
#include <QSocketNotifier>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QByteArray CommandStart = QByteArrayLiteral("HLVv3/");
// A command whose end its form does not show is complete after this long.
const int CommandQuietMs = 20;

// Command texts that are complete as they stand.
const QStringList &knownCommands()
{
    // A command that is neither here nor recognised by its form is still taken, but only when the
    // next one begins or the line has been quiet for CommandQuietMs.
    static const QStringList commands{CmdQueryStatus,
                                      CmdQueryInk,
                                      CmdQueryFirmware,
                                      CmdQuerySerial,
                                      CmdQueryA,
                                      CmdReadCalibration,
                                      CmdModeScanner,
                                      QStringLiteral("HLVv3/config=scancalibprepare"),
                                      QStringLiteral("HLVv3/config=scancalibresult:ok"),
                                      QStringLiteral("HLVv3/config=scancalibresult:fail"),
                                      QStringLiteral("HLVv3/config=scancalibcancel")};
    return commands;
}

// Tells whether the bytes can be answered at once. The query prefix has 12 characters, so 13 means
// a query of one letter. Otherwise the braces must balance: a text ending in "}" with two opened
// and one closed is still waiting for its rest.
bool commandComplete(const QByteArray &bytes)
{
    const QByteArray text = bytes.trimmed();
    if (knownCommands().contains(QString::fromLatin1(text)))
        return true;
    if (text.startsWith("HLVv3/query=") && text.size() == 13)
        return true;
    return text.endsWith('}') && text.count('{') == text.count('}');
}

}

// The line end is added when the reply is queued, so it is the one set in the state at that
// moment.
PrinterSimulator::Reply PrinterSimulator::Reply::text(const QString &text)
{
    Reply r;
    r.bytes = text.toUtf8();
    r.addLineEnd = true;
    return r;
}

PrinterSimulator::Reply PrinterSimulator::Reply::raw(const QByteArray &bytes)
{
    Reply r;
    r.bytes = bytes;
    return r;
}

// The counts are offsets from the start of the reply, not lengths of pieces; queueReply sorts them
// and passes over those that would leave an empty piece.
PrinterSimulator::Reply &PrinterSimulator::Reply::cutAfter(QList<int> counts)
{
    cuts = std::move(counts);
    return *this;
}

PrinterSimulator::Reply &PrinterSimulator::Reply::after(int ms)
{
    delayMs = ms;
    return *this;
}

// The bytes go out in front of the next reply that is not held, with that reply's timing. The held
// reply's own delay, cuts and written step are not used.
PrinterSimulator::Reply &PrinterSimulator::Reply::heldForNext()
{
    holdForNext = true;
    return *this;
}

// The step runs after the reply's last byte is written to the terminal, which does not mean that
// the other side has read it. It does not run if the queue is dropped first.
PrinterSimulator::Reply &PrinterSimulator::Reply::whenWritten(std::function<void()> step)
{
    written = std::move(step);
    return *this;
}

// Opens the terminal and wires up the notifiers and timers. If no terminal can be had, m_master is
// left at -1 and the notifiers are not created.
PrinterSimulator::PrinterSimulator(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_state.calibration = printerprotocol::calibrationPayloadText(defaultCalibration());

    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        qWarning() << "printer simulator: no pseudo-terminal:" << strerror(errno);
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Programs the test starts must not inherit either end: a master held
    // open by the application itself keeps the line alive after vanish().
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);

    // One slave descriptor stays open while the simulator lives: it keeps the
    // line raw (no echo of what the printer writes, no line editing) before
    // and between the other side's opens, and it spares the master the
    // end-of-file that would come each time the other side closes its port.
    m_slaveKeep = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_slaveKeep >= 0) {
        termios t{};
        if (tcgetattr(m_slaveKeep, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(m_slaveKeep, TCSANOW, &t);
        }
    }

    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PrinterSimulator::readCommands);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A terminal is writable nearly all the time, so this notifier would fire without pause. It is
    // enabled only when a write found the line full or a flood has more to send.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this]() {
        // Switched off first, because the two calls below switch it on again when they still need
        // it. Queued replies go before more of the flood, which waits while any are left.
        m_writeNotifier->setEnabled(false);
        writePending();
        floodMore();
    });

    m_quietGap.setSingleShot(true);
    m_quietGap.setInterval(CommandQuietMs);
    connect(&m_quietGap, &QTimer::timeout, this, [this]() { cutCommands(true); });
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_writeTimer, &QTimer::timeout, this, &PrinterSimulator::writePending);
}

PrinterSimulator::~PrinterSimulator()
{
    vanish();
}

SerialPortEntry PrinterSimulator::portEntry(const QString &vendorId, const QString &productId) const
{
    SerialPortEntry e;
    e.portName = m_slavePath;
    e.systemLocation = m_slavePath;
    e.description = QStringLiteral("Printer simulator");
    e.manufacturer = QStringLiteral("Velasca tests");
    e.serialNumber = QStringLiteral("SIM");
    e.hasVendorIdentifier = true;
    e.hasProductIdentifier = true;
    // The identifiers are hexadecimal text: "00ff" becomes 255, and text that does not parse
    // becomes 0.
    e.vendorIdentifier = quint16(vendorId.toUInt(nullptr, 16));
    e.productIdentifier = quint16(productId.toUInt(nullptr, 16));
    return e;
}

QString PrinterSimulator::portListEntry(const QString &vendorId, const QString &productId) const
{
    return QStringLiteral("%1,%2,%3,SIM").arg(m_slavePath, vendorId, productId);
}

// A plausible record for two cameras: 14 values for each at 0 and 14, distances and heights at 28
// to 31, a 3 by 3 orientation for each at 32 and 41, and four more values at 50 to 53. Entries not
// assigned stay 0 from the initialiser, which the orientations rely on.
CalibrationRecord PrinterSimulator::defaultCalibration()
{
    CalibrationRecord v{};
    const float bottom[14] = {2021.5f, 0, 971.8f, 0, 2019.9f, 1297.3f, 0, 0, 1, 0.0412f, -0.1187f, 0.0006f, -0.0003f, 0};
    const float top[14] = {2017.2f, 0, 969.4f, 0, 2016.8f, 1291.6f, 0, 0, 1, 0.0385f, -0.1042f, 0.0004f, 0.0002f, 0};
    std::copy(std::begin(bottom), std::end(bottom), v.begin());
    std::copy(std::begin(top), std::end(top), v.begin() + 14);
    v[28] = 265.4f;  // bottom camera distance
    v[29] = 238.9f;  // top camera distance
    v[30] = 58.25f;  // bottom camera height
    v[31] = 187.5f;  // top camera height
    for (int k = 0; k < 2; ++k) {
        // Each camera's orientation: a tilt about the x axis.
        const float a = k == 0 ? 0.21f : 0.62f;
        float *r = v.data() + 32 + 9 * k;
        r[0] = 1;
        r[4] = std::cos(a);
        r[5] = -std::sin(a);
        r[7] = std::sin(a);
        r[8] = std::cos(a);
    }
    v[50] = 968.5f;
    v[51] = 1402.25f;
    v[52] = 975.75f;
    v[53] = 1188.5f;
    return v;
}

// Appends to what is already queued for this command; answer uses up one reply each time the
// command arrives. The text must equal the received command after trimming.
void PrinterSimulator::script(const QString &command, const QList<Reply> &answers)
{
    m_scripts[command].append(answers);
}

void PrinterSimulator::scriptStatus(const QList<int> &codes)
{
    m_statusScript.append(codes);
}

// One handler is kept for each command, so a second call replaces the first.
void PrinterSimulator::onCommand(const QString &command, Handler handler)
{
    m_handlers.insert(command, std::move(handler));
}

// Sends something the application did not ask for. It takes the same queue as the answers, so it
// comes after those still waiting and picks up held bytes.
void PrinterSimulator::send(const Reply &reply)
{
    queueReply(reply);
}

void PrinterSimulator::startFlood(const QByteArray &pattern)
{
    m_flood = pattern;
    floodMore();
}

void PrinterSimulator::stopFlood()
{
    m_flood.clear();
}

// Takes the printer off the line as if unplugged. The notifiers go before the descriptors they
// watch are closed, and both ends are closed so that the application sees its port hang up.
// Calling it again does nothing, since the pointers are null and the descriptors -1 by then.
void PrinterSimulator::vanish()
{
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    m_quietGap.stop();
    m_writeTimer.stop();
    m_out.clear();
    m_flood.clear();
    if (m_slaveKeep >= 0)
        ::close(m_slaveKeep);
    m_slaveKeep = -1;
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

QStringList PrinterSimulator::receivedTexts() const
{
    QStringList texts;
    for (const Command &c : m_received)
        texts << c.text;
    return texts;
}

void PrinterSimulator::clearReceived()
{
    m_received.clear();
    m_receivedBytes.clear();
}

// Waits by running the event loop, without which no command would be read. The count covers
// everything since the last clearReceived, not just what arrives during the call.
bool PrinterSimulator::waitForCommands(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (m_received.size() < count && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return m_received.size() >= count;
}

// Looks before it checks the clock, so a command that has already come is found even with a
// timeout of 0.
bool PrinterSimulator::waitForCommand(const QString &command, int timeoutMs, int occurrences)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (receivedTexts().count(command) >= occurrences)
            return true;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(5);
    }
}

// Asking changes the state: each busy answer uses up one of busyPolls, so 2 gives busy, busy, then
// ready. Being out of scanner mode or without the scan module is reported first, and the count
// then stands still.
int PrinterSimulator::currentStatus()
{
    if (!m_state.scannerMode)
        return printerprotocol::StatusHome;
    if (!m_state.scanModule)
        return printerprotocol::StatusNoScanModule;
    if (m_state.busyPolls > 0) {
        --m_state.busyPolls;
        return printerprotocol::StatusBusy;
    }
    return m_state.calibrationMode ? printerprotocol::StatusCalibrationMode : printerprotocol::StatusReady;
}

// Gives the built-in answer and also carries out the command's effect on the state. Scripted
// answers bypass both, and so do handlers that do not call this.
QList<PrinterSimulator::Reply> PrinterSimulator::defaultAnswer(const QString &command)
{
    if (command == CmdQueryStatus)
        return {Reply::text(QStringLiteral("j:%1").arg(currentStatus()))};
    if (command == CmdQueryInk) {
        QStringList fields;
        for (int f : m_state.ink)
            fields << QString::number(f);
        return {Reply::text(QStringLiteral("N:") + fields.join(QLatin1Char(',')))};
    }
    if (command == CmdQueryFirmware)
        return {Reply::text(QStringLiteral("v:") + m_state.firmware)};
    if (command == CmdQuerySerial)
        return {Reply::text(QStringLiteral("i:") + m_state.serialNumber)};
    if (command == CmdReadCalibration)
        return {Reply::text(QStringLiteral("scancalibread:{%1}").arg(m_state.calibration))};
    if (command == CmdModeScanner) {
        m_state.scannerMode = true;
        m_state.busyPolls = m_state.busyAfterModeCommand;
        return {Reply::text(QStringLiteral("ok"))};
    }
    // The calibration mode: entering it homes the turntable; a written
    // calibration is what the next read returns.
    if (command == QLatin1String("HLVv3/config=scancalibprepare")) {
        m_state.calibrationMode = true;
        m_state.busyPolls = m_state.busyAfterModeCommand;
    } else if (command == QLatin1String("HLVv3/config=scancalibcancel")) {
        m_state.calibrationMode = false;
    } else if (command.startsWith(QLatin1String("HLVv3/config=scancalibwrite:{")) && command.endsWith(QLatin1Char('}'))) {
        const int open = command.indexOf(QLatin1Char('{'));
        // Takes off both braces: for "{1,2}" the length is 5 - 0 - 2 = 3, which leaves "1,2".
        m_state.calibration = command.mid(open + 1, command.size() - open - 2);
    }
    if (command.startsWith(QLatin1String("HLVv3/config="))) {
        static const QRegularExpression led(QStringLiteral("\"LED_3D\":(\\d+)"));
        const QRegularExpressionMatch level = led.match(command);
        if (level.hasMatch())
            m_state.ledLevel = level.captured(1).toInt();
        // Counted only here, so a start that a script refused with "E0" is not included.
        if (command.contains(QLatin1String("\"TASK\":\"START\"")))
            ++m_state.turntableStarts;
        return {Reply::text(QStringLiteral("ok"))};
    }
    return {Reply::text(QStringLiteral("E0"))};
}

// Reads until the non-blocking master has no more, then cuts off what is complete. Bytes left over
// restart the quiet timer, so an unfinished command is closed only after a pause that follows its
// latest bytes.
void PrinterSimulator::readCommands()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            m_in.append(buffer, int(n));
            m_receivedBytes.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    cutCommands(false);
    if (!m_in.isEmpty())
        m_quietGap.start();
}

// Splits m_in into commands and answers them in order. Bytes before a command's start are dropped.
// With quiet set, the rest counts as a whole command whatever its form.
void PrinterSimulator::cutCommands(bool quiet)
{
    for (;;) {
        const int start = m_in.indexOf(CommandStart);
        if (start < 0) {
            // Keep what may be the beginning of the next command.
            m_in = quiet ? QByteArray() : m_in.right(CommandStart.size() - 1);
            return;
        }
        m_in.remove(0, start);
        // The search begins behind this command's own start. A further start ends the command
        // before it, so "HLVv3/query=aHLVv3/query=b" arriving in one read gives two commands.
        const int next = m_in.indexOf(CommandStart, CommandStart.size());
        int length = -1;
        if (next >= 0)
            length = next;
        else if (commandComplete(m_in) || quiet)
            length = m_in.size();
        if (length < 0)
            return;
        const QString command = QString::fromLatin1(m_in.left(length)).trimmed();
        // Removed before it is answered: a handler or a slot may run the event loop and read
        // again, and would otherwise meet the same command a second time.
        m_in.remove(0, length);
        answer(command);
    }
}

// Records the command, chooses its replies, moves the turntable if the command calls for it, and
// queues the replies.
void PrinterSimulator::answer(const QString &command)
{
    m_received.append(Command{command, m_clock.nsecsElapsed() / 1e6});
    emit commandReceived(command);
    // A slot of the signal may have made the printer vanish; the command then stays recorded but
    // is not answered.
    if (!isOpen())
        return;

    QList<Reply> replies;
    auto scripted = m_scripts.find(command);
    if (scripted != m_scripts.end() && !scripted->isEmpty())
        replies = {scripted->takeFirst()};
    else if (command == CmdQueryStatus && !m_statusScript.isEmpty())
        replies = {Reply::text(QStringLiteral("j:%1").arg(m_statusScript.takeFirst()))};
    else if (m_handlers.contains(command))
        replies = m_handlers.value(command)(*this, command);
    else
        replies = defaultAnswer(command);
    if (isTurnStart(command) && acknowledges(replies) && !replies.first().holdForNext) {
        // A printer slow to answer its turn; one whose turntable starts on
        // that answer starts it as the answer's last byte goes out.
        Reply &ok = replies.first();
        // Added to a delay the reply already has. A delay of 1000 at a pace of 0.5 adds 500 ms,
        // and a negative pace counts as 0.
        ok.delayMs += int(std::lround(m_state.turnAnswerDelayMs * std::max(0.0, m_state.turnPace)));
        if (m_state.turnsOnAnswer) {
            const std::function<void()> then = ok.written;
            // Starts the turntable once the answer is written, then runs the step the reply had
            // before. The "ok" passed here only satisfies the check in moveTurntable; it is not
            // sent. The early return below keeps the turntable from being started twice.
            ok.written = [this, command, then] {
                moveTurntable(command, {Reply::text(QStringLiteral("ok"))});
                if (then)
                    then();
            };
            for (const Reply &r : replies)
                queueReply(r);
            return;
        }
    }
    // Moved before the replies are queued, so that the motion is already set when the application
    // can read the "ok".
    moveTurntable(command, replies);
    for (const Reply &r : replies)
        queueReply(r);
}

bool PrinterSimulator::isTurnStart(const QString &command)
{
    return command.startsWith(QLatin1String("HLVv3/config=scan:{\"SPEED\":"))
        && command.contains(QLatin1String("\"TASK\":\"START\""));
}

// Judges the first reply alone, trimmed, so an "ok" sent raw with its own line end counts too.
bool PrinterSimulator::acknowledges(const QList<Reply> &replies)
{
    return !replies.isEmpty() && replies.first().bytes.trimmed() == "ok";
}

void PrinterSimulator::moveTurntable(const QString &command, const QList<Reply> &replies)
{
    // Only an acknowledged command moves it: a refused or lost one leaves it.
    if (!acknowledges(replies))
        return;
    if (command == QLatin1String("HLVv3/config=scancalibprepare")) {
        setTurntable(TurntableMotion::restingAt(0.0));
        return;
    }
    static const QRegularExpression turn(
        QStringLiteral("^HLVv3/config=scan:\\{\"SPEED\":(\\d+),\"ANGLE\":(-?\\d+),\"TASK\":\"(START|HOME)\"\\}$"));
    const QRegularExpressionMatch m = turn.match(command);
    if (!m.hasMatch())
        return;
    const int speed = m.captured(1).toInt();
    // Homing takes no time here: the table is at rest at 0 at once. A speed of 0 is treated alike,
    // which also keeps it out of the division below.
    if (m.captured(3) == QLatin1String("HOME") || speed <= 0) {
        setTurntable(TurntableMotion::restingAt(0.0));
        return;
    }
    const qint64 now = turntableClockMs();
    TurntableMotion motion;
    motion.startMs = now;
    // A turn begins at the angle reached now, even in the middle of another turn, and the
    // commanded angle is added to it.
    motion.fromDegrees = turntable().angleAt(now);
    motion.toDegrees = motion.fromDegrees + m.captured(2).toInt();
    // The speed is the seconds for a full turn: 60 at a pace of 0.5 gives 360 / 30 = 12 degrees a
    // second. The lower limit keeps a pace of 0 from dividing by zero.
    motion.degreesPerSecond = 360.0 / (speed * std::max(1e-3, m_state.turnPace));
    setTurntable(motion);
}

// Both members are handled under the lock, but the file is written after it is released, so
// threads asking for the angle do not wait for the disk.
void PrinterSimulator::setTurntable(const TurntableMotion &motion)
{
    QString file;
    {
        QMutexLocker lock(&m_turntableLock);
        m_turntable = motion;
        file = m_turntableFile;
    }
    if (!file.isEmpty() && !writeTurntableMotion(file, motion))
        qWarning() << "printer simulator: cannot write the turntable file" << file;
}

TurntableMotion PrinterSimulator::turntable() const
{
    QMutexLocker lock(&m_turntableLock);
    return m_turntable;
}

double PrinterSimulator::turntableAngle() const
{
    return turntable().angleAt(turntableClockMs());
}

bool PrinterSimulator::turntableTurning() const
{
    return turntable().turningAt(turntableClockMs());
}

void PrinterSimulator::setTurntableFile(const QString &path)
{
    {
        QMutexLocker lock(&m_turntableLock);
        m_turntableFile = path;
    }
    // Publishes the present motion at once, so that a reader has a file before the first turn.
    // This stands outside the locked block because both calls take the lock themselves.
    if (!path.isEmpty())
        setTurntable(turntable());
}

// Puts a reply in the queue as one or more pieces, each with the earliest time it may go out, and
// sends what is due.
void PrinterSimulator::queueReply(const Reply &reply)
{
    QByteArray bytes = reply.bytes;
    if (reply.addLineEnd)
        bytes += m_state.lineEnd;
    if (bytes.isEmpty() || !isOpen())
        return;
    if (reply.holdForNext) {
        m_held += bytes;
        return;
    }
    const int held = m_held.size();
    bytes.prepend(m_held);
    m_held.clear();

    // A printer slow to answer: each answer is delayed from when it is
    // given, not behind the delays of the answers before it, and the
    // answers keep their order.
    double at = m_clock.nsecsElapsed() / 1e6 + reply.delayMs;
    // An answer given at 1000 with a delay of 300 is due at 1300. One given at 1010 with the same
    // delay is due at 1310, not 1600; without a delay it waits until 1300, behind the first.
    if (!m_out.isEmpty())
        at = std::max(at, m_out.last().notBeforeMs);
    QList<int> cuts = reply.cuts;
    std::sort(cuts.begin(), cuts.end());
    int from = 0;
    for (int cut : cuts) {
        // Cuts count from the reply's own bytes, so held bytes in front shift them. Cuts of 2 and
        // 4 in "abcdef" give "ab", "cd" and "ef", each pieceGapMs after the one before. Offsets
        // that are 0, repeated or past the end are skipped.
        const int to = held + cut;
        if (to <= from || to >= bytes.size())
            continue;
        m_out.append(Piece{bytes.mid(from, to - from), at, {}});
        at += reply.pieceGapMs;
        from = to;
    }
    // The last piece is never empty and alone carries the written step, which therefore runs when
    // the whole reply is out.
    m_out.append(Piece{bytes.mid(from), at, reply.written});
    writePending();
}

// Sends from the front until a piece is not yet due, the line is full or the queue is empty. Due
// times never decrease along the queue, so one timer for the front piece is enough.
void PrinterSimulator::writePending()
{
    while (!m_out.isEmpty() && isOpen()) {
        Piece &piece = m_out.first();
        const double now = m_clock.nsecsElapsed() / 1e6;
        if (piece.notBeforeMs > now) {
            m_writeTimer.start(int(std::ceil(piece.notBeforeMs - now)));
            return;
        }
        const ssize_t n = ::write(m_master, piece.bytes.constData(), size_t(piece.bytes.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A full line resumes through the write notifier with the unsent bytes still queued;
            // another error drops the whole queue.
            if (errno == EAGAIN)
                m_writeNotifier->setEnabled(true);
            else
                m_out.clear();
            return;
        }
        piece.bytes.remove(0, int(n));
        if (piece.bytes.isEmpty()) {
            // The step is moved out and the piece removed before it runs, since it may queue
            // replies or make the printer vanish, and either changes m_out.
            const std::function<void()> written = std::move(piece.written);
            m_out.removeFirst();
            if (written)
                written();
        }
    }
}

// Fills the line with the pattern while no reply is waiting.
void PrinterSimulator::floodMore()
{
    if (m_flood.isEmpty() || !isOpen() || !m_out.isEmpty())
        return;
    QByteArray block;
    while (block.size() < 16 * 1024)
        block += m_flood;
    // At most 64 writes in one go, so that a fast reader cannot keep the event loop from its other
    // work; the notifier brings the next round.
    for (int i = 0; i < 64; ++i) {
        const ssize_t n = ::write(m_master, block.constData(), size_t(block.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
    }
    // The line is full, or a round is done: go on when it takes more.
    m_writeNotifier->setEnabled(true);
}
