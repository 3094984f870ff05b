// The printer link on a real serial port, against the printer simulator on a
// pseudo-terminal: replies read alike in one piece, in pieces and merged;
// commands go out as their bare text; what a flooding or vanishing device
// sends costs bounded time, memory and log.
#include "app/constants.h"
#include "printer/printerlink.h"
#include "printer/printerprotocol.h"
#include "printer/printerport.h"
#include "scan/capturetick.h"
#include "support/printersimulator.h"
#include "support/processcost.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>
#include <QSignalSpy>
#include <QtTest>

#include <cstdlib>
#include <poll.h>


namespace {

using Reply = PrinterSimulator::Reply;

// A port on the simulator's pseudo-terminal with the link on it; collects
// the replies as the window would.
struct Bench {
    PrinterSimulator printer;
    QSerialPort port;
    PrinterLink *link = nullptr;
    QStringList replies;
    qint64 repliedBytes = 0;

    bool open()
    {
        applyPortSettings(port, printerPortSettings(printer.slavePath()));
        if (!port.open(QIODevice::ReadWrite))
            return false;
        link = new PrinterLink(&port, &port);
        const auto take = [this]() {
            link->readAvailable();
            while (link->hasReply()) {
                const QByteArray reply = link->takeReply();
                repliedBytes += reply.size();
                replies << QString::fromLatin1(reply);
            }
        };
        QObject::connect(&port, &QSerialPort::readyRead, link, take);
        QObject::connect(link, &PrinterLink::repliesWaiting, link, take);
        return true;
    }

    bool waitForReplies(int count, int timeoutMs = 2000)
    {
        QElapsedTimer clock;
        clock.start();
        while (replies.size() < count && clock.elapsed() < timeoutMs)
            QTest::qWait(5);
        return replies.size() >= count;
    }
};

}

Q_DECLARE_METATYPE(capturetick::TurnStart::Refusal)

class TestPrinterLink : public QObject
{
    Q_OBJECT

private slots:
    void repliesReadAlikeInAnyShape_data();
    void repliesReadAlikeInAnyShape();
    void commandGoesOutAsItsBareText();
    void calibrationModeAndWrittenCalibrationOnTheWire();
    void closedPortTakesNothing();
    void commandIsTimedFromWhenItLeaves();
    void whatTheLineHoldsIsReadWithoutTheEventLoop();
    void turnStartsBetweenItsCommandAndItsAnswer_data();
    void turnStartsBetweenItsCommandAndItsAnswer();
    void overlongReplyIsDroppedWithOneLine();
    void floodIsReadAtABoundedRateAndCost_data();
    void floodIsReadAtABoundedRateAndCost();
    void vanishedDeviceReportsALostPort();
    void lostErrors_data();
    void lostErrors();
};

void TestPrinterLink::repliesReadAlikeInAnyShape_data()
{
    QTest::addColumn<QList<Reply>>("sent");
    QTest::addColumn<QStringList>("replies");
    const QString calibration =
        QStringLiteral("scancalibread:{%1}")
            .arg(printerprotocol::calibrationPayloadText(PrinterSimulator::defaultCalibration()));

    QTest::newRow("one piece") << QList<Reply>{Reply::text("j:9800")} << QStringList{"j:9800"};
    QTest::newRow("two pieces") << QList<Reply>{Reply::text("j:9800").cutAfter({4})} << QStringList{"j:9800"};
    QTest::newRow("piece by piece") << QList<Reply>{Reply::text("j:9800").cutAfter({1, 2, 3, 4, 5, 6})}
                                    << QStringList{"j:9800"};
    QTest::newRow("calibration in three pieces")
        << QList<Reply>{Reply::text(calibration).cutAfter({20, 300})} << QStringList{calibration};
    QTest::newRow("two replies in one write")
        << QList<Reply>{Reply::raw("ok\r\nj:9800\r\n")} << QStringList{"ok", "j:9800"};
    QTest::newRow("two replies without line ends") << QList<Reply>{Reply::raw("okj:9800")} << QStringList{"ok", "j:9800"};
    QTest::newRow("a reply held for the next")
        << QList<Reply>{Reply::text("ok").heldForNext(), Reply::text("j:9801")} << QStringList{"ok", "j:9801"};
    QTest::newRow("no line end at all") << QList<Reply>{Reply::raw("v:1.6.0")} << QStringList{"v:1.6.0"};
    QTest::newRow("a merged pair cut in the middle")
        << QList<Reply>{Reply::raw("E0\r\nE0\r\n").cutAfter({3})} << QStringList{"E0", "E0"};
}

void TestPrinterLink::repliesReadAlikeInAnyShape()
{
    QFETCH(QList<Reply>, sent);
    QFETCH(QStringList, replies);
    Bench bench;
    QVERIFY(bench.printer.isOpen());
    QVERIFY(bench.open());
    for (const Reply &r : sent)
        bench.printer.send(r);
    QVERIFY2(bench.waitForReplies(replies.size()), qPrintable(bench.replies.join('|')));
    // Nothing more comes after the quiet gap.
    QTest::qWait(2 * PrinterLink::QuietGapMs);
    QCOMPARE(bench.replies, replies);
}

void TestPrinterLink::commandGoesOutAsItsBareText()
{
    Bench bench;
    QVERIFY(bench.open());
    QVERIFY(bench.link->send(CmdQueryStatus));
    QVERIFY(bench.link->send(CmdUpLightOn));
    QVERIFY(bench.printer.waitForCommands(2, 10000));
    QCOMPARE(bench.printer.receivedBytes(), (CmdQueryStatus + CmdUpLightOn).toLatin1());
    QCOMPARE(bench.printer.receivedTexts(), (QStringList{CmdQueryStatus, CmdUpLightOn}));
    // The printer's answers came back as two replies.
    QVERIFY(bench.waitForReplies(2));
    QCOMPARE(bench.replies, (QStringList{"j:9800", "ok"}));
}

void TestPrinterLink::calibrationModeAndWrittenCalibrationOnTheWire()
{
    // What the calibration wizard's side of the printer does: its mode homes
    // the turntable (busy), then reports 9804; a written calibration is what
    // the next read returns, and leaving the mode makes the printer ready.
    Bench bench;
    QVERIFY(bench.open());
    CalibrationRecord values = PrinterSimulator::defaultCalibration();
    values[0] = 0.5f;
    values[53] = 1500000.0f;
    const QString written = printerprotocol::calibrationPayloadText(values);
    const QStringList commands{QStringLiteral("HLVv3/config=scancalibprepare"), CmdQueryStatus, CmdQueryStatus,
                               printerprotocol::calibrationWriteCommand(values), CmdReadCalibration,
                               QStringLiteral("HLVv3/config=scancalibcancel"), CmdQueryStatus};
    const QStringList expected{"ok", "j:9801", "j:9804", "ok", QStringLiteral("scancalibread:{%1}").arg(written),
                               "ok", "j:9800"};
    for (int i = 0; i < commands.size(); ++i) {
        QVERIFY(bench.link->send(commands.at(i)));
        QVERIFY2(bench.waitForReplies(i + 1), qPrintable(bench.replies.join('|')));
    }
    QCOMPARE(bench.replies, expected);
    QCOMPARE(bench.printer.receivedTexts(), commands);
}

void TestPrinterLink::closedPortTakesNothing()
{
    Bench bench;
    QVERIFY(bench.open());
    bench.port.close();
    QVERIFY(!bench.link->send(CmdQueryStatus));
    bench.link->readAvailable();
    QVERIFY(!bench.link->hasReply());
    QTest::qWait(50);
    QVERIFY(bench.printer.receivedBytes().isEmpty());
}

void TestPrinterLink::commandIsTimedFromWhenItLeaves()
{
    Bench bench;
    QVERIFY(bench.open());
    // A command the line takes is on it as it is written: the printer can
    // read it while the event loop is kept from running.
    QVERIFY(bench.link->send(CmdQueryStatus));
    bench.link->timeLastCommand();
    QVERIFY(bench.link->msSinceTimedCommandLeft() >= 0);
    pollfd master{bench.printer.masterHandle(), POLLIN, 0};
    QVERIFY(::poll(&master, 1, 0) == 1 && (master.revents & POLLIN));
    QVERIFY(bench.printer.waitForCommand(CmdQueryStatus, 5000));
    QVERIFY(bench.waitForReplies(1));

    // What the line does not take at once the port writes from the event
    // loop: kept from it, that command has not left, however long ago it
    // was written, and no error comes of the full line.
    QSignalSpy errors(&bench.port, &QSerialPort::errorOccurred);
    const QString longCommand = QString(QLatin1Char('x')).repeated(1 << 20);
    QVERIFY(bench.link->send(longCommand));
    bench.link->timeLastCommand();
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 300) {
    }
    QCOMPARE(bench.link->msSinceTimedCommandLeft(), qint64(-1));
    QVERIFY(bench.link->msSinceTimedCommandWritten() >= 300);
    QTRY_VERIFY_WITH_TIMEOUT(bench.link->msSinceTimedCommandLeft() >= 0, 20000);
    // It left after the busy spell, not when it was written.
    QVERIFY(bench.link->msSinceTimedCommandWritten() - bench.link->msSinceTimedCommandLeft() >= 299);
    QTRY_COMPARE_WITH_TIMEOUT(bench.printer.receivedBytes().size(), CmdQueryStatus.size() + longCommand.size(), 20000);
    QCOMPARE(errors.count(), 0);

    // A command the closed port does not take is gone at once; a new session
    // times nothing until it writes.
    bench.port.close();
    bench.link->clear();
    QCOMPARE(bench.link->msSinceTimedCommandWritten(), qint64(-1));
    QVERIFY(!bench.link->send(CmdQueryStatus));
    bench.link->timeLastCommand();
    QVERIFY(bench.link->msSinceTimedCommandLeft() >= 0);
}

void TestPrinterLink::whatTheLineHoldsIsReadWithoutTheEventLoop()
{
    Bench bench;
    QVERIFY(bench.open());
    QSignalSpy errors(&bench.port, &QSerialPort::errorOccurred);
    // Nothing on the line: nothing read, and no error of the port (a zero
    // wait that finds nothing would report a timeout).
    bench.link->takeWhatTheLineHolds();
    QVERIFY(bench.replies.isEmpty());
    QCOMPARE(errors.count(), 0);

    // The answer is on the line and the event loop has not run since: it is
    // read at once, as the port would have read it.
    bench.printer.send(Reply::text("j:9800"));
    pollfd line{int(bench.port.handle()), POLLIN, 0};
    QElapsedTimer clock;
    clock.start();
    while (!(::poll(&line, 1, 0) > 0 && (line.revents & POLLIN)) && clock.elapsed() < 5000) {
    }
    QVERIFY(line.revents & POLLIN);
    bench.link->takeWhatTheLineHolds();
    QCOMPARE(bench.replies, QStringList{"j:9800"});
    QCOMPARE(errors.count(), 0);
}

void TestPrinterLink::turnStartsBetweenItsCommandAndItsAnswer_data()
{
    // The thread the link shares with the printer is held right after the
    // printer's answer is on the line, for `held` steps of the turn; or the
    // printer answers `answerLate` steps after the command, its turntable
    // starting on the command or on that answer.
    using R = capturetick::TurnStart::Refusal;
    QTest::addColumn<double>("held");
    QTest::addColumn<double>("answerLate");
    QTest::addColumn<bool>("onAnswer");
    QTest::addColumn<R>("refusal");
    QTest::newRow("answer read at once") << 0.0 << 0.0 << false << R::None;
    QTest::newRow("held half a step") << 0.5 << 0.0 << false << R::None;
    QTest::newRow("held three steps") << 3.0 << 0.0 << false << R::None;
    QTest::newRow("held ten steps") << 10.0 << 0.0 << false << R::None;
    QTest::newRow("answered 0.3 steps late, turning on the command") << 0.0 << 0.3 << false << R::None;
    QTest::newRow("answered 0.5 steps late, turning on the command") << 0.0 << 0.5 << false << R::None;
    QTest::newRow("answered 0.3 steps late, turning on the answer") << 0.0 << 0.3 << true << R::None;
    QTest::newRow("answered 0.5 steps late, turning on the answer") << 0.0 << 0.5 << true << R::None;
    QTest::newRow("answered 1.5 steps late") << 0.0 << 1.5 << true << R::PrinterLate;
}

void TestPrinterLink::turnStartsBetweenItsCommandAndItsAnswer()
{
    QFETCH(double, held);
    QFETCH(double, answerLate);
    QFETCH(bool, onAnswer);
    QFETCH(capturetick::TurnStart::Refusal, refusal);
    constexpr double StepMs = 200.0;
    Bench bench;
    QVERIFY(bench.open());
    bench.printer.state().turnPace = 1.0;
    bench.printer.state().turnAnswerDelayMs = int(answerLate * StepMs);
    bench.printer.state().turnsOnAnswer = onAnswer;
    // The hold is the stall under test, not a wait: nothing runs on this
    // thread meanwhile, as in a window that is busy or stopped.
    bench.printer.script(CmdTurnStart60,
                         {Reply::text("ok").whenWritten([held] { QThread::msleep(ulong(held * StepMs)); })});
    QVERIFY(bench.link->send(CmdTurnStart60));
    bench.link->timeLastCommand();
    QVERIFY(bench.waitForReplies(1, 20000));
    QCOMPARE(bench.replies, QStringList{"ok"});

    const PrinterLink::Timing &t = bench.link->timedCommand();
    const capturetick::TurnStart start = capturetick::turnStartOf(t, StepMs);
    const qint64 turned = bench.printer.turntable().startMs;
    const QString seen = QStringLiteral("written %1, left %2, nothing at %3, seen %4, read %5; the turntable started at "
                                        "%6, taken at %7 within %8")
                             .arg(t.commandWrittenMs)
                             .arg(t.commandLeftMs)
                             .arg(t.answerNotBeforeMs)
                             .arg(t.answerSeenMs)
                             .arg(t.answerReadMs)
                             .arg(turned)
                             .arg(start.startMs)
                             .arg(start.errorMs);
    // The printer started on the command or on its answer, before its
    // answer was read.
    QVERIFY2(t.commandWrittenMs <= turned && turned <= t.answerReadMs, qPrintable(seen));
    QVERIFY2(t.answerReadMs - t.commandLeftMs >= qint64((held + answerLate) * StepMs) - 1, qPrintable(seen));
    QVERIFY2(start.refusal == refusal, qPrintable(seen));
    // Looked at closely while it waited, the link knows when the answer came,
    // unless the thread was held over it.
    QVERIFY2(start.answerTimed == (held == 0.0), qPrintable(seen));
    if (!start.known) {
        QVERIFY2(start.answerDelayMs >= qint64(answerLate * StepMs), qPrintable(seen));
        return;
    }
    if (start.answerTimed) {
        // Where the turntable started, off by no more than the start says,
        // and that no more than half the answer's delay and a look's time.
        QVERIFY2(std::llabs(turned - start.startMs) <= start.errorMs + 1, qPrintable(seen));
        QVERIFY2(start.errorMs <= qint64(answerLate * StepMs / 2) + capturetick::HeldLookGapMs, qPrintable(seen));
    } else {
        // Held over the answer: the start stays where the command left,
        // however late the answer was read (the printer, sharing the thread,
        // took the command a round of its event loop after it left).
        QVERIFY2(std::llabs(turned - start.startMs) <= start.errorMs + capturetick::HeldLookGapMs, qPrintable(seen));
        QVERIFY2(start.errorMs <= capturetick::HeldLookGapMs, qPrintable(seen));
    }
}

void TestPrinterLink::overlongReplyIsDroppedWithOneLine()
{
    Bench bench;
    QVERIFY(bench.open());
    processcost::LogTally log;
    bench.printer.send(Reply::raw(QByteArray(3000, 'x') + "\r\nok\r\n"));
    QVERIFY(bench.waitForReplies(1));
    QTest::qWait(100);
    QCOMPARE(bench.replies, QStringList{"ok"});
    QCOMPARE(log.lines, QStringList{"printer link: dropped 1 replies longer than any printer reply"});
}

void TestPrinterLink::floodIsReadAtABoundedRateAndCost_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary += char((i * 37) % 251 + 1);  // every byte value, line ends among them
    QTest::newRow("binary") << binary;
    QTest::newRow("text lines") << QByteArray("garbage line\r\n");
    QTest::newRow("one endless line") << QByteArray("aaaaaaaaaaaaaaaa");
    QTest::newRow("error replies") << QByteArray("E0\r\n");
}

void TestPrinterLink::floodIsReadAtABoundedRateAndCost()
{
    QFETCH(QByteArray, pattern);
    Bench bench;
    QVERIFY(bench.open());
    processcost::LogTally log;
    const double cpuBefore = processcost::cpuMs();
    QElapsedTimer clock;
    clock.start();
    bench.printer.startFlood(pattern);
    QTest::qWait(1000);
    bench.printer.stopFlood();
    const double seconds = clock.elapsed() / 1000.0;
    const double cpuMs = processcost::cpuMs() - cpuBefore;

    // The port never holds more than its buffer, and what is taken from it
    // keeps to the read budget.
    QVERIFY(bench.port.bytesAvailable() <= PrinterLink::PortBufferSize);
    const double budget = PrinterLink::ReadBudget * (seconds * 1000.0 / PrinterLink::BudgetWindowMs + 2);
    QVERIFY2(bench.repliedBytes <= budget, qPrintable(QString::number(bench.repliedBytes)));
    // The simulator writing the flood runs in this process too, and both are
    // held to the pace at which the link reads.
    QVERIFY2(cpuMs < 500 * seconds, qPrintable(QString("%1 ms of processor time").arg(cpuMs)));
    QVERIFY2(log.lines.size() <= 4, qPrintable(log.lines.join('\n')));

    // Once the flood has drained, replies are read again.
    QTest::qWait(500);
    bench.replies.clear();
    bench.printer.send(Reply::raw("\r\nok\r\n"));
    QElapsedTimer wait;
    wait.start();
    while (!bench.replies.contains("ok") && wait.elapsed() < 5000)
        QTest::qWait(10);
    QVERIFY2(bench.replies.contains("ok"), qPrintable(bench.replies.mid(0, 5).join('|')));
}

void TestPrinterLink::vanishedDeviceReportsALostPort()
{
    Bench bench;
    QVERIFY(bench.open());
    QList<QSerialPort::SerialPortError> errors;
    connect(&bench.port, &QSerialPort::errorOccurred, &bench.port, [&](QSerialPort::SerialPortError e) {
        errors << e;
        // What the window does: the port is closed from the event loop.
        if (PrinterLink::isLost(e))
            QMetaObject::invokeMethod(&bench.port, &QSerialPort::close, Qt::QueuedConnection);
    });
    bench.printer.vanish();
    QTest::qWait(300);
    QVERIFY(!errors.isEmpty());
    QVERIFY2(PrinterLink::isLost(errors.last()), qPrintable(QString::number(errors.last())));
    QVERIFY(!bench.port.isOpen());
    const int count = errors.size();
    QTest::qWait(100);
    QCOMPARE(errors.size(), count);
}

void TestPrinterLink::lostErrors_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<bool>("lost");
    QTest::newRow("resource") << QSerialPort::ResourceError << true;
    QTest::newRow("read") << QSerialPort::ReadError << true;
    QTest::newRow("write") << QSerialPort::WriteError << true;
    QTest::newRow("unknown") << QSerialPort::UnknownError << true;
    QTest::newRow("no error") << QSerialPort::NoError << false;
    QTest::newRow("not found") << QSerialPort::DeviceNotFoundError << false;
    QTest::newRow("permission") << QSerialPort::PermissionError << false;
    QTest::newRow("open") << QSerialPort::OpenError << false;
    QTest::newRow("parity") << QSerialPort::ParityError << false;
    QTest::newRow("framing") << QSerialPort::FramingError << false;
    QTest::newRow("break") << QSerialPort::BreakConditionError << false;
    QTest::newRow("timeout") << QSerialPort::TimeoutError << false;
    QTest::newRow("not open") << QSerialPort::NotOpenError << false;
    QTest::newRow("unsupported") << QSerialPort::UnsupportedOperationError << false;
}

void TestPrinterLink::lostErrors()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QTEST(PrinterLink::isLost(error), "lost");
}

QTEST_GUILESS_MAIN(TestPrinterLink)
#include "tst_printerlink.moc"
