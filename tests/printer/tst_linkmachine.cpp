// The link's reply state machine without a window or a port: each state's
// answer to each reply form, the light and turntable retries, a reply that
// comes during a pause, lost, cut and garbled answers asked again up to the
// limit, the calibration and scanner-mode steps of later sessions, a status
// flood's log, and any sequence of replies, timers and calls.
#include "app/constants.h"
#include "app/messages.h"
#include "printer/linkmachine.h"
#include "support/outputcapture.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

const QString Turntable = QStringLiteral("turntable");
const QString CustomLight = QStringLiteral("custom 5000");

QString nameOf(const QString &command)
{
    static const QList<QPair<QString, QString>> names{
        {CmdQueryStatus, "status"},       {CmdQueryInk, "ink"},         {CmdQueryFirmware, "firmware"},
        {CmdQuerySerial, "serial"},       {CmdReadCalibration, "calibration"}, {CmdModeScanner, "mode"},
        {CmdUpLightOn, "up"},             {CmdBackgroundLightOn, "background"}, {CmdCameraLightOn, "camera"},
        {CmdLightAuto, "auto"},           {CmdLightDark, "dark"},       {CmdLightNormal, "normal"},
        {CmdLightBright, "bright"},        {Turntable, "turntable"},     {CustomLight, "custom"}};
    for (const auto &n : names) {
        if (n.first == command)
            return n.second;
    }
    return command;
}

QString nameOfMessage(const QString &text)
{
    if (text == MsgInstallScanModule)
        return QStringLiteral("install");
    if (text == MsgUpLightFwError)
        return QStringLiteral("up light error");
    if (text == MsgBackgroundLightFwError)
        return QStringLiteral("background light error");
    if (text == MsgCameraLightFwError)
        return QStringLiteral("camera light error");
    if (text == MsgNotCalibrated)
        return QStringLiteral("not calibrated");
    if (text == MsgTurnTableFwError)
        return QStringLiteral("turntable error");
    return text;
}

// Writes down what the machine does, in a short form. Its two timers are
// held here: the test ends a pause or a wait for an answer when it likes.
class RecordingActions : public LinkActions
{
public:
    QStringList events;
    bool messageUp = false;
    // What the window does inside the capture's start, if anything.
    std::function<void()> duringCapture;
    // The running pause and wait for an answer, in milliseconds; 0 when none.
    int pauseMs = 0;
    int replyWaitMs = 0;

    void send(const QString &command) override { events << "send " + nameOf(command); }
    void startTimer(Timer timer, int ms) override
    {
        if (timer == Timer::Pause) {
            events << QStringLiteral("pause %1").arg(ms);
            pauseMs = ms;
        } else {
            replyWaitMs = ms;
        }
    }
    void stopTimer(Timer timer) override { (timer == Timer::Pause ? pauseMs : replyWaitMs) = 0; }
    void startPoll(Poll poll) override { events << (poll == Poll::Fast ? "start fast" : "start idle"); }
    void stopPoll(Poll poll) override { events << (poll == Poll::Fast ? "stop fast" : "stop idle"); }
    void showWarning(Warning w) override { events << (w == Warning::Ink ? "show ink" : "show scan"); }
    void closeWarning(Warning w) override { events << (w == Warning::Ink ? "close ink" : "close scan"); }
    void showMessage(const QString &text) override
    {
        events << "message " + nameOfMessage(text);
        messageUp = true;
    }
    bool messageShown() override { return messageUp; }
    void closeMessage() override
    {
        events << "close message";
        messageUp = false;
    }
    void backToStartLook() override { events << "start look"; }
    void scheduleScanTips(int ms) override { events << QStringLiteral("tips %1").arg(ms); }
    void calibrationRead(const QString &payload) override { events << "calibration " + payload; }
    void startCameras() override { events << "cameras"; }
    void startCapture() override
    {
        events << "capture";
        if (duringCapture)
            duringCapture();
    }
    void connectCustomLight() override { events << "connect slider"; }
    void enableCustomLight() override { events << "enable slider"; }
    void enableScanControls() override { events << "enable controls"; }
    void runCalibration() override { events << "wizard"; }
    void printerSilent() override { events << "printer silent"; }
    void lightsFailed() override { events << "lights failed"; }
};

// The machine on recording actions, from a given start.
struct Bench {
    RecordingActions act;
    LinkMachine machine;

    explicit Bench(const LinkFields &start = LinkFields()) : machine(act, start) {}

    const LinkFields &f() const { return machine.fields(); }
    int state() const { return int(machine.state()); }

    // Replies one after another, each as the printer gives it once the
    // command that follows its pause has gone out; returns what the machine
    // did.
    QStringList reply(const QStringList &replies)
    {
        act.events.clear();
        for (const QString &r : replies) {
            machine.handle(r.toUtf8());
            endPause();
        }
        return act.events;
    }

    void endPause()
    {
        while (act.pauseMs > 0) {
            act.pauseMs = 0;
            machine.timerEnded(LinkActions::Timer::Pause);
        }
    }

    // The wait for an answer runs out.
    void timeOut()
    {
        if (act.replyWaitMs == 0)
            return;
        act.replyWaitMs = 0;
        machine.timerEnded(LinkActions::Timer::Reply);
    }

    // From a new session up to the lights: ready, no ink, version, serial
    // number, the calibration read.
    void toUpLight()
    {
        machine.startSession();
        reply({"j:9800", "N:0,0,0,0", "v:V1.6.0", "i:SN42", "scancalibread:{1,2,3}", "j:9800"});
    }
};

QStringList sentCommands(const QStringList &events)
{
    QStringList sent;
    for (const QString &e : events) {
        if (e.startsWith("send "))
            sent << e.mid(5);
    }
    return sent;
}

// A printer in a test: answers each command, as the last "send" event names
// it, the way a working printer does, or as the fault for that command says.
struct ScriptedPrinter {
    QString faultyCommand;  // short name, as the events give it
    QString fault;          // "lost", or the reply that stands for the answer
    int faults = 0;         // answers of faultyCommand that are faulty

    static QString goodAnswer(const QString &command)
    {
        static const QMap<QString, QString> answers{{"status", "j:9800"},     {"ink", "N:0,0,0,0"},
                                                    {"firmware", "v:V1.6.0"}, {"serial", "i:SN42"},
                                                    {"calibration", "scancalibread:{1,2,3}"}};
        return answers.value(command, QStringLiteral("ok"));
    }

    // Answers each command until nothing more is asked, a message or the
    // silent printer's box comes, or the machine reaches `until`; returns
    // every event, those before the call included.
    QStringList run(Bench &b, LinkState until, int maxSteps = 80)
    {
        QStringList all = b.act.events;
        QStringList sent = sentCommands(all);
        for (int step = 0; step < maxSteps && !sent.isEmpty() && b.machine.state() != until; ++step) {
            if (!all.filter(QRegularExpression("^(message |printer silent)")).isEmpty())
                break;
            const QString last = sent.last();
            b.act.events.clear();
            if (last == faultyCommand && faults > 0) {
                --faults;
                if (fault == QLatin1String("lost"))
                    b.timeOut();
                else
                    b.machine.handle(fault.toUtf8());
            } else {
                b.machine.handle(goodAnswer(last).toUtf8());
            }
            b.endPause();
            // Nothing went out: the reply was no answer, and the wait runs out.
            if (sentCommands(b.act.events).isEmpty())
                b.timeOut();
            all += b.act.events;
            sent = sentCommands(b.act.events);
        }
        return all;
    }
};

const QList<qint32> KnownStates{0, 1, 2, 3, 4, 5, 6, 7, 21, 30, 31, 32, 33, 34, 40, 41, 42, 43, 46, 50, 91, 93, 94};

}

class TestLinkMachine : public QObject
{
    Q_OBJECT

private slots:
    void handshakeOfAReadyPrinter();
    void eachStateAnswersEachReply_data();
    void eachStateAnswersEachReply();
    void lightRetries_data();
    void lightRetries();
    void replyDuringAPause();
    void lostOrGarbledAnswersAreAskedAgain_data();
    void lostOrGarbledAnswersAreAskedAgain();
    void silentPrinterIsPolledUntilTheLinkGivesUp();
    void pollBesideAnotherCommandLeavesItsWait();
    void turntableRetries_data();
    void turntableRetries();
    void lightErrorsAddUpOverTheSession();
    void crossedStatusRepliesSendTheLightOnce();
    void customLightSendsItsOwnCommand();
    void scanStartedDuringTheLightPauseKeepsItsState();
    void retryIsDroppedWhenTheStateChangedDuringItsPause();
    void captureEndedInsideTheTurnsAnswerKeepsItsEnding_data();
    void captureEndedInsideTheTurnsAnswerKeepsItsEnding();
    void calibrationEntryRetriesThroughItsReadyStatus();
    void printerNotInScannerMode();
    void printerLeavingScannerModeDuringALightLetsTheCamerasGoOnce();
    void calibrationIsReadInEverySession();
    void calibrationWithoutPayloadIsNotTakenAndIsTold();
    void laterSessionSendsTheScannerModeCommandAgain();
    void statusFloodKeepsTheLogSmall();
    void anySequenceKeepsTheMachineSound();
};

void TestLinkMachine::handshakeOfAReadyPrinter()
{
    Bench b;
    b.machine.startSession();
    QCOMPARE(b.act.events, QStringList{"send status"});
    QCOMPARE(b.state(), 1);
    QVERIFY(b.act.replyWaitMs > 0);

    const QStringList events = b.reply({"j:9800", "N:0,0,0,0", "v:V1.6.0", "i:HLV-42", "scancalibread:{1.5,2,3}",
                                        "j:9800", "ok", "OK", "ok"});
    const QStringList expected{
        "stop fast", "pause 2000", "close scan", "send ink",      // ready
        "pause 2000", "send firmware",                            // no ink
        "pause 2000", "send serial",                              // version
        "tips 1000", "pause 2000", "send calibration",            // serial number
        "calibration 1.5,2,3", "send status",                     // calibration
        "stop fast", "pause 3000", "close scan", "send up",       // ready again
        "pause 3000", "send background",                          // up light
        "pause 3000", "send camera",                              // background light
        "cameras"};                                               // camera light
    QCOMPARE(events, expected);
    QCOMPARE(b.state(), 93);
    QCOMPARE(b.f().firmwareVersion, QStringLiteral("V1.6.0"));
    QCOMPARE(b.f().serialNumber, QStringLiteral("HLV-42"));
    QCOMPARE(b.f().calibration, QStringLiteral("1.5,2,3"));
    QVERIFY(b.f().calibrationRead);
    QCOMPARE(b.f().failCount, 0);
    // Nothing is asked any more.
    QCOMPARE(b.act.replyWaitMs, 0);

    // Lights done: replies are dropped until the cameras run.
    QCOMPARE(b.reply({"j:9511", "E0", "ok"}), QStringList());
    QCOMPARE(b.state(), 93);
    b.machine.returnToIdle();
    QCOMPARE(b.state(), 7);
    QCOMPARE(b.act.events.last(), QStringLiteral("start idle"));
}

void TestLinkMachine::eachStateAnswersEachReply_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("modeSent");
    QTest::addColumn<bool>("homeSeen");
    QTest::addColumn<bool>("messageUp");
    QTest::addColumn<int>("failCount");
    QTest::addColumn<int>("next");
    QTest::addColumn<QStringList>("events");

    // Each state's handler for a reply it is given (nothing asked, no pause
    // running); the steps after a pause follow it.
    using L = QStringList;
    QTest::newRow("1 ready") << 1 << "j:9800" << false << false << false << 0 << 5
                             << L{"stop fast", "pause 2000", "close scan", "send ink"};
    QTest::newRow("1 home: mode command") << 1 << "j:9511" << false << false << false << 0 << 50
                                          << L{"pause 2000", "send mode"};
    QTest::newRow("1 home, mode sent") << 1 << "j:9511" << true << false << false << 0 << 1 << L{};
    QTest::newRow("6 home: mode command") << 6 << "j:9511" << false << false << false << 0 << 50
                                          << L{"pause 2000", "send mode"};
    QTest::newRow("7 home: start look, mode command")
        << 7 << "j:9511" << false << false << false << 0 << 50
        << L{"stop idle", "start look", "pause 2000", "send mode"};
    QTest::newRow("1 busy closes the install message after home")
        << 1 << "j:9801" << true << true << true << 0 << 1 << L{"close message"};
    QTest::newRow("1 busy, home not seen") << 1 << "j:9802" << true << false << true << 0 << 1 << L{};
    QTest::newRow("1 busy, no message") << 1 << "j:9801" << true << true << false << 0 << 1 << L{};
    // Ready straight after the scanner-mode command, without a busy status.
    QTest::newRow("1 ready closes the install message after home")
        << 1 << "j:9800" << true << true << true << 0 << 5
        << L{"stop fast", "pause 2000", "close scan", "close message", "send ink"};
    QTest::newRow("6 ready closes the install message after home")
        << 6 << "j:9800" << true << true << true << 0 << 30
        << L{"stop fast", "pause 3000", "close scan", "close message", "send up"};
    QTest::newRow("7 ready closes the install message after home")
        << 7 << "j:9800" << true << true << true << 0 << 7 << L{"stop fast", "close scan", "close message"};
    // Another message than the install message: home was not seen.
    QTest::newRow("1 ready, home not seen, a message up")
        << 1 << "j:9800" << true << false << true << 0 << 5 << L{"stop fast", "pause 2000", "close scan", "send ink"};
    QTest::newRow("1 no scan module") << 1 << "j:9803" << false << false << false << 0 << 1
                                      << L{"stop idle", "start fast", "show scan"};
    QTest::newRow("6 ready: up light") << 6 << "j:9800" << false << false << false << 2 << 30
                                       << L{"stop fast", "pause 3000", "close scan", "send up"};
    QTest::newRow("7 ready") << 7 << "j:9800" << false << false << false << 0 << 7 << L{"stop fast", "close scan"};
    QTest::newRow("1 unknown code") << 1 << "j:1234" << false << false << false << 0 << 1 << L{};
    QTest::newRow("1 unreadable code") << 1 << "j:98x0" << false << false << false << 0 << 1 << L{};
    QTest::newRow("1 second character not examined") << 1 << "jx9800" << false << false << false << 0 << 5
                                                     << L{"stop fast", "pause 2000", "close scan", "send ink"};
    QTest::newRow("1 acknowledgement") << 1 << "ok" << false << false << false << 0 << 1 << L{};
    QTest::newRow("1 capital J") << 1 << "J:9800" << false << false << false << 0 << 1 << L{};
    QTest::newRow("5 ink fitted") << 5 << "N:0,1,0,0" << false << false << false << 0 << 2
                                  << L{"show ink", "pause 2000", "send firmware"};
    QTest::newRow("2 error reply") << 2 << "E0" << false << false << false << 0 << 3 << L{"pause 2000", "send serial"};
    // A poll's reply that was under way answers none of the queries.
    QTest::newRow("5 status reply waits for the ink") << 5 << "j:9800" << false << false << false << 0 << 5 << L{};
    QTest::newRow("2 status reply waits for the version") << 2 << "j:9801" << false << false << false << 0 << 2 << L{};
    QTest::newRow("3 status reply waits for the serial number")
        << 3 << "j:9800" << false << false << false << 0 << 3 << L{};
    QTest::newRow("4 not asked: passed over") << 4 << "scancalibread:{9}" << true << false << false << 0 << 6
                                              << L{"send status"};
    QTest::newRow("50 any reply") << 50 << "E0" << true << false << false << 0 << 1
                                  << L{"stop idle", "message install", "start fast"};
    QTest::newRow("30 acknowledged") << 30 << "ok" << false << false << false << 3 << 31
                                     << L{"pause 3000", "send background"};
    QTest::newRow("30 error: back to 4") << 30 << "E0" << false << false << false << 0 << 4
                                         << L{"pause 5000", "send status"};
    QTest::newRow("31 error: back to 30") << 31 << "e0" << false << false << false << 0 << 30
                                          << L{"stop fast", "pause 5000", "send status"};
    QTest::newRow("32 error: back to 31") << 32 << "E0" << false << false << false << 1 << 31
                                          << L{"pause 5000", "send status"};
    QTest::newRow("32 fifth error") << 32 << "E0" << false << false << false << 4 << 31
                                    << L{"lights failed", "message camera light error"};
    QTest::newRow("30 neither") << 30 << "j:9800" << false << false << false << 0 << 30 << L{};
    QTest::newRow("0 no link") << 0 << "j:9800" << false << false << false << 0 << 0 << L{};
    QTest::newRow("93 cameras opening") << 93 << "ok" << false << false << false << 0 << 93 << L{};

    // Scan time.
    QTest::newRow("21 acknowledged: capture") << 21 << "ok" << false << false << false << 2 << 91 << L{"capture"};
    QTest::newRow("21 status dropped") << 21 << "j:9800" << false << false << false << 0 << 21 << L{};
    QTest::newRow("91 capture drops replies") << 91 << "E0" << false << false << false << 0 << 91 << L{};
    QTest::newRow("94 confirmed light drops replies") << 94 << "ok" << false << false << false << 0 << 94 << L{};
    QTest::newRow("33 ready: calibration light") << 33 << "j:9800" << false << false << false << 0 << 34
                                                 << L{"stop fast", "pause 2000", "send camera"};
    QTest::newRow("33 busy") << 33 << "j:9801" << false << false << false << 0 << 33 << L{};
    QTest::newRow("33 acknowledgement") << 33 << "ok" << false << false << false << 0 << 33 << L{};
    QTest::newRow("34 acknowledged: wizard") << 34 << "ok" << false << false << false << 0 << 93 << L{"wizard"};
    QTest::newRow("34 error: back to 33") << 34 << "E0" << false << false << false << 3 << 33
                                          << L{"pause 5000", "send status"};
    QTest::newRow("34 fifth error") << 34 << "E0" << false << false << false << 4 << 33
                                    << L{"message camera light error"};
    QTest::newRow("40 ready: auto light") << 40 << "j:9800" << false << false << false << 0 << 40
                                          << L{"stop fast", "stop idle", "send auto", "connect slider"};
    QTest::newRow("41 ready: dim light") << 41 << "j:9800" << false << false << false << 0 << 41
                                         << L{"stop fast", "stop idle", "send dark", "connect slider"};
    QTest::newRow("42 ready: normal light") << 42 << "j:9800" << false << false << false << 0 << 42
                                            << L{"stop fast", "stop idle", "send normal", "connect slider"};
    QTest::newRow("43 ready: bright light") << 43 << "j:9800" << false << false << false << 0 << 43
                                            << L{"stop fast", "stop idle", "send bright", "connect slider"};
    QTest::newRow("40 busy: fast poll") << 40 << "j:9801" << false << false << false << 0 << 40
                                        << L{"stop idle", "start fast"};
    QTest::newRow("46 busy too: fast poll") << 46 << "j:9802" << false << false << false << 0 << 46
                                            << L{"stop idle", "start fast"};
    // Out of scanner mode while a light is asked for: the cameras are let
    // go of, as from idle, and the printer is told again whatever an
    // earlier hand-shake told it.
    QTest::newRow("42 home: start look, mode command") << 42 << "j:9511" << false << false << false << 0 << 50
                                                       << L{"stop idle", "start look", "pause 2000", "send mode"};
    QTest::newRow("42 home, mode sent by the last hand-shake")
        << 42 << "j:9511" << true << false << false << 0 << 50
        << L{"stop idle", "start look", "pause 2000", "send mode"};
    QTest::newRow("43 other code") << 43 << "j:9803" << false << false << false << 0 << 43 << L{};
    QTest::newRow("40 acknowledged: controls, then idle")
        << 40 << "ok" << false << false << false << 0 << 7
        << L{"stop fast", "enable slider", "enable controls", "pause 5000", "start idle"};
    QTest::newRow("41 error: retry") << 41 << "E0" << false << false << false << 1 << 41
                                     << L{"stop fast", "pause 5000", "enable slider", "send dark"};
    QTest::newRow("41 fifth error of the session") << 41 << "E0" << false << false << false << 4 << 41
                                                   << L{"stop fast", "message camera light error", "enable slider"};
    QTest::newRow("43 neither") << 43 << "v:V1" << false << false << false << 0 << 43 << L{};
}

void TestLinkMachine::eachStateAnswersEachReply()
{
    QFETCH(int, state);
    QFETCH(QString, reply);
    QFETCH(bool, modeSent);
    QFETCH(bool, homeSeen);
    QFETCH(bool, messageUp);
    QFETCH(int, failCount);
    LinkFields start;
    start.state = LinkState(state);
    start.modeSent = modeSent;
    start.homeSeen = homeSeen;
    start.failCount = failCount;
    Bench b(start);
    b.act.messageUp = messageUp;
    QTEST(b.reply({reply}), "events");
    QTEST(b.state(), "next");
}

void TestLinkMachine::lightRetries_data()
{
    QTest::addColumn<QString>("light");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QStringList>("lightsSent");
    QTest::addColumn<QString>("message");
    QTest::newRow("up light, four errors then ok")
        << "up" << 4 << QStringList{"up", "up", "up", "up", "up", "background"} << QString();
    QTest::newRow("up light, five errors") << "up" << 5 << QStringList{"up", "up", "up", "up", "up"}
                                           << "message up light error";
    QTest::newRow("background light, five errors")
        << "background" << 5 << QStringList{"up", "background", "background", "background", "background", "background"}
        << "message background light error";
    QTest::newRow("camera light, two errors then ok")
        << "camera" << 2 << QStringList{"up", "background", "camera", "camera", "camera"} << QString();
}

void TestLinkMachine::lightRetries()
{
    QFETCH(QString, light);
    QFETCH(int, errors);
    QFETCH(QStringList, lightsSent);
    QFETCH(QString, message);
    Bench b;
    b.toUpLight();
    ScriptedPrinter printer{light, QStringLiteral("E0"), errors};
    const QStringList all = printer.run(b, LinkState::CamerasOpening);
    QStringList lights;
    for (const QString &c : sentCommands(all)) {
        if (c == "up" || c == "background" || c == "camera")
            lights << c;
    }
    if (message.isEmpty()) {
        QCOMPARE(lights.mid(0, lightsSent.size()), lightsSent);
        QCOMPARE(b.state(), 93);
        QVERIFY(all.filter("message").isEmpty());
        // A light's own "ok" starts the next light's count at 0; the camera
        // light is the last and leaves its count as it was.
        QCOMPARE(b.f().failCount, light == QLatin1String("camera") ? errors : 0);
    } else {
        QCOMPARE(lights, lightsSent);
        // The message ends the bring-up: nothing is outstanding, nothing is
        // waited for.
        QCOMPARE(all.mid(all.size() - 2), (QStringList{"lights failed", message}));
        QCOMPARE(b.f().failCount, 5);
        QVERIFY(b.state() != 93);
        QCOMPARE(b.act.replyWaitMs, 0);
        QCOMPARE(b.act.pauseMs, 0);
    }
    // Each retry asks for a ready status first, 5 s after the error reply.
    QVERIFY(all.contains("pause 5000"));
}

void TestLinkMachine::replyDuringAPause()
{
    // A status reply that comes during a pause is read in the state set
    // before the pause.
    Bench b;
    b.machine.startSession();
    b.machine.handle("j:9511");
    QCOMPARE(b.act.pauseMs, 2000);
    b.act.messageUp = true;
    b.act.events.clear();
    b.machine.handle("j:9801");
    QCOMPARE(b.act.events, QStringList{"close message"});
    b.endPause();
    QCOMPARE(b.act.events.last(), QStringLiteral("send mode"));
    QCOMPARE(b.state(), 50);

    // Any other reply during a pause answers nothing asked: a late second
    // answer to a command asked again. The up light's second "ok" must not
    // stand for the background light's.
    Bench c;
    c.toUpLight();
    c.act.events.clear();
    c.machine.handle("ok");
    QCOMPARE(c.state(), 31);
    QCOMPARE(c.act.pauseMs, 3000);
    c.machine.handle("ok");
    c.machine.handle("N:0,0,1,0");
    QCOMPARE(c.state(), 31);
    c.endPause();
    QCOMPARE(c.act.events, (QStringList{"pause 3000", "send background"}));
    QCOMPARE(c.reply({"ok"}), (QStringList{"pause 3000", "send camera"}));
}

void TestLinkMachine::lostOrGarbledAnswersAreAskedAgain_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("faults");
    // How often the command went out, and whether the link gave up.
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("silent");

    const QStringList handshake{"status", "ink", "firmware", "serial", "calibration", "up", "background", "camera"};
    for (const QString &c : handshake)
        QTest::newRow(qPrintable(c + ", lost once")) << c << "lost" << 1 << 2 << false;
    // Garbled and cut answers are no answers.
    QTest::newRow("status cut") << "status" << "j:98" << 1 << 2 << false;
    QTest::newRow("status garbled") << "status" << "#j?" << 1 << 2 << false;
    QTest::newRow("ink garbled") << "ink" << "\x01zz" << 2 << 3 << false;
    QTest::newRow("firmware cut") << "firmware" << "v" << 1 << 2 << false;
    QTest::newRow("serial garbled") << "serial" << "ok" << 1 << 2 << false;
    QTest::newRow("calibration cut") << "calibration" << "scancalibread:{1,2" << 1 << 2 << false;
    QTest::newRow("up light garbled") << "up" << "o" << 1 << 2 << false;
    QTest::newRow("camera light answered by a status") << "camera" << "j:9800" << 1 << 2 << false;
    // Past the limit the link gives up and tells.
    QTest::newRow("status lost five times") << "status" << "lost" << 5 << 5 << true;
    QTest::newRow("calibration garbled five times") << "calibration" << "scancalibread:{" << 5 << 5 << true;
    QTest::newRow("background light lost five times") << "background" << "lost" << 5 << 5 << true;
    QTest::newRow("camera light lost four times") << "camera" << "lost" << 4 << 5 << false;
}

void TestLinkMachine::lostOrGarbledAnswersAreAskedAgain()
{
    QFETCH(QString, command);
    QFETCH(QString, fault);
    QFETCH(int, faults);
    QFETCH(int, sent);
    QFETCH(bool, silent);
    QLoggingCategory::setFilterRules(QStringLiteral("velasca.printer=false"));
    Bench b;
    b.machine.startSession();
    ScriptedPrinter printer{command, fault, faults};
    const QStringList all = printer.run(b, LinkState::CamerasOpening);
    QLoggingCategory::setFilterRules(QString());

    const QStringList commands = sentCommands(all);
    // The hand-shake asks the status twice when it gets that far.
    QCOMPARE(commands.count(command), sent + (command == "status" && !silent ? 1 : 0));
    if (silent) {
        QCOMPARE(all.last(), QStringLiteral("printer silent"));
        QCOMPARE(b.state(), 0);
        QCOMPARE(b.act.replyWaitMs, 0);
        QCOMPARE(b.act.pauseMs, 0);
        QVERIFY(all.contains("stop fast") && all.contains("stop idle"));
    } else {
        QCOMPARE(b.state(), 93);
        QStringList lights = commands.filter(QRegularExpression("^(up|background|camera)$"));
        lights.erase(std::unique(lights.begin(), lights.end()), lights.end());
        QCOMPARE(lights, (QStringList{"up", "background", "camera"}));
        QVERIFY(!all.contains("printer silent"));
        QCOMPARE(b.f().calibration, QStringLiteral("1,2,3"));
        QCOMPARE(b.f().serialNumber, QStringLiteral("SN42"));
    }
    // An answer asked again goes out as it went the first time.
    QVERIFY(all.filter("message").isEmpty());
}

void TestLinkMachine::silentPrinterIsPolledUntilTheLinkGivesUp()
{
    // The idle state's slow poll asks; polls that come before the answer (a
    // printer slower than the poll, or a busy computer that has not read it
    // yet) send their query beside it and count nothing, however many.
    LinkFields idle;
    idle.state = LinkState::Idle;
    Bench b(idle);
    const int polls = 4 * LinkMachine::LightRetryLimit;
    for (int i = 0; i < polls; ++i)
        b.machine.pollStatus();
    QCOMPARE(sentCommands(b.act.events), QStringList(QVector<QString>(polls, "status").toList()));
    QVERIFY(!b.act.events.contains("printer silent"));
    QVERIFY(b.act.replyWaitMs > 0);
    // The late answer ends the wait.
    b.reply({"j:9800"});
    QCOMPARE(b.act.replyWaitMs, 0);
    QCOMPARE(b.state(), 7);

    // A printer that stops answering: the end of each wait asks again,
    // whatever the polls beside it, and the end of the fifth gives up.
    b.act.events.clear();
    b.machine.pollStatus();
    for (int wait = 1; wait < LinkMachine::LightRetryLimit; ++wait) {
        b.machine.pollStatus();
        b.machine.pollStatus();
        b.timeOut();
        QVERIFY(!b.act.events.contains("printer silent"));
        QVERIFY(b.act.replyWaitMs > 0);
    }
    b.machine.pollStatus();
    QVERIFY(!b.act.events.contains("printer silent"));
    b.timeOut();
    QCOMPARE(b.act.events.last(), QStringLiteral("printer silent"));
    QCOMPARE(b.state(), 0);
    // The five counted queries and the polls' own.
    const int limit = LinkMachine::LightRetryLimit;
    QCOMPARE(sentCommands(b.act.events).size(), limit + 2 * (limit - 1) + 1);
    // Without a link a poll still asks, but nothing is counted or told.
    b.act.events.clear();
    b.machine.pollStatus();
    b.timeOut();
    QCOMPARE(b.act.events, QStringList{"send status"});
}

void TestLinkMachine::pollBesideAnotherCommandLeavesItsWait()
{
    // The ink query waits for its answer when the fast poll ticks: the
    // poll's query goes out, its status reply is dropped, and the ink
    // query's wait and count go on as they were.
    Bench b;
    b.machine.startSession();
    b.reply({"j:9800"});
    QCOMPARE(sentCommands(b.act.events), QStringList{"ink"});
    b.timeOut();
    QCOMPARE(sentCommands(b.act.events), (QStringList{"ink", "ink"}));
    b.act.events.clear();
    for (int i = 0; i < 2 * LinkMachine::LightRetryLimit; ++i)
        b.machine.pollStatus();
    QCOMPARE(b.reply({"j:9800"}), QStringList());
    QVERIFY(b.act.replyWaitMs > 0);
    // Three more ends of the wait ask again; the fourth is the fifth in a row.
    for (int wait = 0; wait < LinkMachine::LightRetryLimit - 2; ++wait)
        b.timeOut();
    QVERIFY(!b.act.events.contains("printer silent"));
    b.timeOut();
    QCOMPARE(b.act.events.last(), QStringLiteral("printer silent"));
    QCOMPARE(sentCommands(b.act.events).count("ink"), LinkMachine::LightRetryLimit - 2);
}

void TestLinkMachine::turntableRetries_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("capturing");
    QTest::addColumn<QString>("told");
    QTest::newRow("ok at once") << QStringList{"ok"} << 1 << true << QString();
    QTest::newRow("E0, E0, ok") << QStringList{"E0", "E0", "ok"} << 3 << true << QString();
    QTest::newRow("E0 three times") << QStringList{"E0", "E0", "E0"} << 3 << false << "message turntable error";
    QTest::newRow("lost, then ok") << QStringList{"lost", "ok"} << 2 << true << QString();
    QTest::newRow("garbled, E0, ok") << QStringList{"k", "E0", "ok"} << 3 << true << QString();
    QTest::newRow("lost three times") << QStringList{"lost", "lost", "lost"} << 3 << false << "printer silent";
}

void TestLinkMachine::turntableRetries()
{
    QFETCH(QStringList, answers);
    QFETCH(int, sent);
    QFETCH(bool, capturing);
    QFETCH(QString, told);
    LinkFields start;
    start.state = LinkState::Idle;
    start.ok = true;
    start.error = true;
    start.failCount = 4;
    Bench b(start);
    b.machine.startTurntable(Turntable);
    QCOMPARE(b.state(), 21);
    QCOMPARE(b.f().failCount, 0);
    QStringList events = b.act.events;
    for (const QString &answer : answers) {
        if (answer == QLatin1String("lost")) {
            b.act.events.clear();
            b.timeOut();
            b.endPause();
            events += b.act.events;
            continue;
        }
        events += b.reply({answer});
        if (answer == QLatin1String("k")) {
            b.act.events.clear();
            b.timeOut();
            events += b.act.events;
        }
    }
    QCOMPARE(events.count("send turntable"), sent);
    if (capturing) {
        QCOMPARE(events.last(), QStringLiteral("capture"));
        QCOMPARE(b.state(), 91);
        QCOMPARE(b.f().failCount, 0);
    } else {
        QCOMPARE(events.last(), told);
        QCOMPARE(b.act.replyWaitMs, 0);
    }
    if (told == QLatin1String("message turntable error")) {
        QCOMPARE(b.state(), 21);
        QCOMPARE(b.f().failCount, 3);
        QCOMPARE(events.count("pause 5000"), 2);
        // A late acknowledgement still starts the capture.
        QCOMPARE(b.reply({"ok"}), QStringList{"capture"});
    }
    QVERIFY(!b.f().ok && !b.f().error);
}

void TestLinkMachine::lightErrorsAddUpOverTheSession()
{
    Bench b;
    // Five lights, each answered "E0" once and then confirmed: the count is
    // not cleared by a confirmed light, so the fifth error is told at once.
    for (int light = 0; light < 5; ++light) {
        b.machine.requestLight(LinkState(40 + (light % 4)));
        const QStringList events = b.reply({"j:9800", "E0"});
        if (light < 4) {
            QVERIFY2(events.contains("pause 5000"), qPrintable(events.join('|')));
            b.reply({"ok"});
            QCOMPARE(b.state(), 7);
        } else {
            QVERIFY2(events.contains("message camera light error"), qPrintable(events.join('|')));
            QVERIFY(!events.contains("pause 5000"));
        }
    }
    QCOMPARE(b.f().failCount, 5);
}

void TestLinkMachine::crossedStatusRepliesSendTheLightOnce()
{
    Bench b;
    b.machine.requestLight(LinkState::LightNormal);
    QCOMPARE(b.act.events, QStringList{"send status"});
    // A status poll's answer and the request's own.
    QCOMPARE(b.reply({"j:9800", "j:9800"}),
             (QStringList{"stop fast", "stop idle", "send normal", "connect slider", "stop fast", "stop idle"}));
    QCOMPARE(b.reply({"ok"}),
             (QStringList{"stop fast", "enable slider", "enable controls", "pause 5000", "start idle"}));
    // The next request sends its light again.
    b.machine.requestLight(LinkState::LightNormal);
    QCOMPARE(b.reply({"j:9800"}), (QStringList{"stop fast", "stop idle", "send normal", "connect slider"}));
}

void TestLinkMachine::customLightSendsItsOwnCommand()
{
    Bench b;
    b.machine.requestCustomLight(CustomLight);
    QCOMPARE(b.state(), 46);
    // The slider is not connected again by its own light.
    QCOMPARE(b.act.events, QStringList{"send status"});
    QCOMPARE(b.reply({"j:9800"}), (QStringList{"stop fast", "stop idle", "send custom"}));
    QCOMPARE(b.reply({"E0"}), (QStringList{"stop fast", "pause 5000", "enable slider", "send custom"}));
    QCOMPARE(b.reply({"ok"}).mid(0, 3), (QStringList{"stop fast", "enable slider", "enable controls"}));
    QCOMPARE(b.f().failCount, 1);
}

void TestLinkMachine::scanStartedDuringTheLightPauseKeepsItsState()
{
    Bench b;
    b.machine.requestLight(LinkState::LightAuto);
    b.reply({"j:9800"});
    // SCAN is pressed during the 5 s after the light: the turntable's
    // acknowledgement comes within the pause.
    b.machine.handle("ok");
    QCOMPARE(b.state(), 94);
    QCOMPARE(b.act.pauseMs, 5000);
    b.machine.startTurntable(Turntable);
    b.act.events.clear();
    b.machine.handle("ok");
    QCOMPARE(b.act.events, QStringList{"capture"});
    // The pause's end changes nothing: no idle state, no idle poll.
    b.machine.timerEnded(LinkActions::Timer::Pause);
    QCOMPARE(b.act.events, QStringList{"capture"});
    QCOMPARE(b.state(), 91);
}

void TestLinkMachine::captureEndedInsideTheTurnsAnswerKeepsItsEnding_data()
{
    // What ends a capture at its start, inside the turntable's answer: the
    // new session after a refusal's box, or the printer lost.
    QTest::addColumn<bool>("newSession");
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("afterStatus");
    QTest::newRow("a new session") << true << 1
                                   << QStringList{"stop fast", "pause 2000", "close scan", "send ink"};
    QTest::newRow("the link stopped") << false << 0 << QStringList{};
}

void TestLinkMachine::captureEndedInsideTheTurnsAnswerKeepsItsEnding()
{
    QFETCH(bool, newSession);
    LinkFields start;
    start.state = LinkState::Idle;
    Bench b(start);
    b.machine.startTurntable(Turntable);
    b.act.duringCapture = [&b, newSession] {
        if (newSession)
            b.machine.startSession();
        else
            b.machine.stop();
    };
    const QStringList events = b.reply({"ok"});
    QCOMPARE(events.first(), QStringLiteral("capture"));
    // The ending's state stands, not the capture's, and the replies after it
    // are read in it: the new session's hand-shake goes on.
    QTEST(b.state(), "state");
    b.act.duringCapture = nullptr;
    QTEST(b.reply({"j:9800"}), "afterStatus");
}

void TestLinkMachine::retryIsDroppedWhenTheStateChangedDuringItsPause()
{
    // The turntable's retry after a new session began.
    Bench b;
    b.machine.startTurntable(Turntable);
    b.act.events.clear();
    b.machine.handle("E0");
    b.machine.startSession();
    b.machine.timerEnded(LinkActions::Timer::Pause);
    QCOMPARE(b.act.events, (QStringList{"pause 5000", "send status"}));
    QCOMPARE(b.state(), 1);

    // A light's retry after another light was chosen.
    b.machine.requestLight(LinkState::LightDark);
    b.reply({"j:9800"});
    b.act.events.clear();
    b.machine.handle("E0");
    b.machine.requestLight(LinkState::LightBright);
    b.machine.timerEnded(LinkActions::Timer::Pause);
    QCOMPARE(b.act.events, (QStringList{"stop fast", "pause 5000", "enable slider", "send status"}));
    QCOMPARE(b.state(), 43);
}

void TestLinkMachine::calibrationEntryRetriesThroughItsReadyStatus()
{
    LinkFields idle;
    idle.state = LinkState::Idle;
    idle.failCount = 3;
    Bench b(idle);
    // What the Calibration menu action does.
    b.machine.enterCalibration();
    QCOMPARE(b.state(), 33);
    QCOMPARE(b.f().failCount, 0);
    QCOMPARE(b.act.events, QStringList{"start fast"});
    b.machine.pollStatus();
    QCOMPARE(b.reply({"j:9801"}), QStringList());
    b.machine.pollStatus();
    QCOMPARE(b.reply({"j:9800"}), (QStringList{"stop fast", "pause 2000", "send camera"}));
    QCOMPARE(b.reply({"E0"}), (QStringList{"pause 5000", "send status"}));
    QCOMPARE(b.state(), 33);
    // The ready status sends the light again; the count is kept.
    QCOMPARE(b.reply({"j:9800", "ok"}), (QStringList{"stop fast", "pause 2000", "send camera", "wizard"}));
    QCOMPARE(b.f().failCount, 1);
    QCOMPARE(b.state(), 93);
}

void TestLinkMachine::printerNotInScannerMode()
{
    Bench b;
    b.machine.startSession();
    QCOMPARE(b.reply({"j:9511"}), (QStringList{"pause 2000", "send mode"}));
    QVERIFY(b.f().modeSent);
    QVERIFY(b.f().homeSeen);
    // Whatever answers the mode command brings the install message and the fast poll.
    QCOMPARE(b.reply({"ok"}), (QStringList{"stop idle", "message install", "start fast"}));
    QCOMPARE(b.state(), 1);
    // Busy after PROCEED on the panel: the message goes.
    b.machine.pollStatus();
    QCOMPARE(b.reply({"j:9801"}), QStringList{"close message"});
    QVERIFY(!b.f().homeSeen);
    // A second home in the same hand-shake sends no second mode command.
    b.machine.pollStatus();
    QCOMPARE(b.reply({"j:9511"}), QStringList());
    b.machine.pollStatus();
    QCOMPARE(b.reply({"j:9800"}), (QStringList{"stop fast", "pause 2000", "close scan", "send ink"}));
}

void TestLinkMachine::printerLeavingScannerModeDuringALightLetsTheCamerasGoOnce()
{
    Bench b;
    b.toUpLight();
    b.reply({"ok", "ok", "ok"});
    b.machine.returnToIdle();
    b.machine.requestLight(LinkState::LightNormal);
    // The printer's panel used: its answer and the fast poll's after it,
    // while the mode command waits for its pause.
    b.act.events.clear();
    b.machine.handle("j:9511");
    b.machine.handle("j:9511");
    QCOMPARE(b.act.events, (QStringList{"stop idle", "start look", "pause 2000"}));
    b.endPause();
    QCOMPARE(b.act.events.last(), QStringLiteral("send mode"));
    // The hand-shake runs again up to the cameras, which open again.
    const QStringList again = b.reply({"ok", "j:9800", "N:0", "v:V1", "i:SN", "scancalibread:{1,2,3}", "j:9800", "ok",
                                       "ok", "ok"});
    QCOMPARE(again.count("cameras"), 1);
    QCOMPARE(again.count("start look"), 0);
}

void TestLinkMachine::calibrationIsReadInEverySession()
{
    Bench b;
    b.toUpLight();
    QCOMPARE(b.f().calibration, QStringLiteral("1,2,3"));

    // New values written by the calibration wizard reach the next session.
    b.machine.startSession();
    QVERIFY(!b.f().calibrationRead);
    const QStringList events = b.reply({"j:9800", "N:0", "v:V1", "i:SN", "scancalibread:{4,5,6}"});
    QVERIFY2(events.contains("calibration 4,5,6"), qPrintable(events.join('|')));
    QCOMPARE(b.f().calibration, QStringLiteral("4,5,6"));

    // Within one session it is read once: the hand-shake run again after the
    // printer left scanner mode while idle passes the reply over.
    b.reply({"j:9800", "ok", "ok", "ok"});
    b.machine.returnToIdle();
    b.machine.pollStatus();
    const QStringList again =
        b.reply({"j:9511", "ok", "j:9800", "N:0", "v:V1", "i:SN", "scancalibread:{7,8,9}"});
    QVERIFY(again.filter("calibration ").isEmpty());
    QVERIFY(again.contains("send calibration"));
    QCOMPARE(b.f().calibration, QStringLiteral("4,5,6"));
    QCOMPARE(b.state(), 6);
}

void TestLinkMachine::calibrationWithoutPayloadIsNotTakenAndIsTold()
{
    QTest::ignoreMessage(QtWarningMsg, "the printer's calibration could not be read; the values in force stay");
    Bench b;
    b.machine.startSession();
    const QStringList events = b.reply({"j:9800", "N:0", "v:V1", "i:SN", "scancalibread:1,2,3"});
    QVERIFY(events.filter("calibration ").isEmpty());
    QVERIFY(events.contains("message not calibrated"));
    QVERIFY(!b.f().calibrationRead);
    QCOMPARE(b.f().calibration, QString());
    QCOMPARE(b.state(), 6);

    // The up light's retry passes the calibration step with a status reply:
    // that is no second failed read.
    b.reply({"j:9800", "E0"});
    QCOMPARE(b.state(), 4);
    const QStringList retry = b.reply({"j:9800"});
    QCOMPARE(retry, QStringList{"send status"});

    // The next session asks again and takes a good reply.
    b.machine.startSession();
    QVERIFY(b.reply({"j:9800", "N:0", "v:V1", "i:SN", "scancalibread:{1,2}"}).contains("calibration 1,2"));
    QVERIFY(b.f().calibrationRead);
}

void TestLinkMachine::laterSessionSendsTheScannerModeCommandAgain()
{
    Bench b;
    b.machine.startSession();
    b.reply({"j:9511"});
    QVERIFY(b.f().modeSent);
    // The session ends before its calibration step (a new scan).
    b.machine.resetSession();
    QCOMPARE(b.state(), 0);
    b.machine.startSession();
    QCOMPARE(b.reply({"j:9511"}), (QStringList{"pause 2000", "send mode"}));
    QCOMPARE(b.state(), 50);
}

void TestLinkMachine::statusFloodKeepsTheLogSmall()
{
    LinkFields idle;
    idle.state = LinkState::Idle;
    Bench b(idle);
    OutputCapture out;
    // Far more ready replies than a second's log budget, in well under a second.
    for (int i = 0; i < 5000; ++i)
        b.machine.handle("j:9800");
    const int lines = out.countIn(QStringLiteral("velasca.printer"));
    // Each logged reply brings its data, state, flag and code lines.
    QVERIFY2(lines <= 4 * LinkMachine::LoggedRepliesPerSecond * 2, qPrintable(QString::number(lines)));
    int codes = 0;
    for (const OutputCapture::Line &l : out.lines())
        codes += l.text.startsWith(QLatin1String("machine code"));
    QVERIFY2(codes >= 1 && codes <= 2 * LinkMachine::LoggedRepliesPerSecond, qPrintable(QString::number(codes)));
    // The replies were still handled, each of them.
    QCOMPARE(b.f().machineCode, 9800);
}

void TestLinkMachine::anySequenceKeepsTheMachineSound()
{
    const QStringList forms{"j:9800", "j:9511", "j:9801", "j:9802", "j:9803", "j:9804", "j:0", "j:98", "j",
                            "jx9800", "J:9800", "ok", "OK", "E0", "e0", " ok", "N:1,0,0,0", "N:", "v:V1",
                            "i:SN", "scancalibread:{1,2}", "scancalibread:}{", "scancalibread:", "", "\x01\x02",
                            QString(300, QChar(0x263a)), "garbage"};
    // Thousands of steps: their log lines would only bury the result.
    QLoggingCategory::setFilterRules(QStringLiteral("velasca.printer=false"));
    QRandomGenerator random(18019);
    Bench b;
    for (int round = 0; round < 20000; ++round) {
        b.act.events.clear();
        const int what = random.bounded(100);
        if (what < 60)
            b.machine.handle(forms.at(random.bounded(forms.size())).toUtf8());
        else if (what < 72)
            b.endPause();
        else if (what < 84)
            b.timeOut();
        else if (what < 88)
            b.machine.pollStatus();
        else if (what < 90)
            b.machine.startSession();
        else if (what < 92)
            b.machine.requestLight(LinkState(40 + random.bounded(4)));
        else if (what < 93)
            b.machine.requestCustomLight(CustomLight);
        else if (what < 94)
            b.machine.startTurntable(Turntable);
        else if (what < 95)
            b.machine.enterCalibration();
        else if (what < 97)
            b.machine.returnToIdle();
        else if (what < 98)
            b.machine.resetSession();
        else
            b.machine.stop();
        QVERIFY2(KnownStates.contains(b.state()), qPrintable(QString::number(b.state())));
        // One step leads to one command and one pause at most.
        const QStringList sent = sentCommands(b.act.events);
        QVERIFY2(sent.size() <= 1, qPrintable(b.act.events.join('|')));
        QVERIFY2(b.act.events.filter(QRegularExpression("^pause ")).size() <= 1, qPrintable(b.act.events.join('|')));
        // Nothing is asked without a wait for its answer (a poll beside
        // another command's wait is the one query that is not).
        if (!sent.isEmpty() && (what < 84 || what >= 88) && b.state() != 0)
            QVERIFY2(b.act.replyWaitMs > 0, qPrintable(b.act.events.join('|')));
        if (b.act.events.contains("printer silent")) {
            QCOMPARE(b.state(), 0);
            QCOMPARE(b.act.replyWaitMs, 0);
        }
    }
    QLoggingCategory::setFilterRules(QString());
}

QTEST_GUILESS_MAIN(TestLinkMachine)
#include "tst_linkmachine.moc"
