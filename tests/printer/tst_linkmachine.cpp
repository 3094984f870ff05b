// The link's reply state machine without a window or a port: each state's
// answer to each reply form, the light retries, a reply that comes during a
// pause, the calibration and scanner-mode steps of later sessions, and
// every reply form in every state.
#include "app/constants.h"
#include "app/messages.h"
#include "printer/linkmachine.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

namespace {

QString nameOf(const QString &command)
{
    static const QList<QPair<QString, QString>> names{
        {CmdQueryStatus, "status"},       {CmdQueryInk, "ink"},         {CmdQueryFirmware, "firmware"},
        {CmdQuerySerial, "serial"},       {CmdReadCalibration, "calibration"}, {CmdModeScanner, "mode"},
        {CmdUpLightOn, "up"},             {CmdBackgroundLightOn, "background"}, {CmdCameraLightOn, "camera"},
        {CmdLightAuto, "auto"},           {CmdLightDark, "dark"},       {CmdLightNormal, "normal"},
        {CmdLightBright, "bright"}};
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

// Writes down what the machine does, in a short form.
class RecordingActions : public LinkActions
{
public:
    QStringList events;
    bool messageUp = false;
    // Runs inside the next pause, as a reply arriving meanwhile would.
    std::function<void()> duringPause;

    void send(const QString &command) override { events << "send " + nameOf(command); }
    bool pause(int ms) override
    {
        events << QStringLiteral("pause %1").arg(ms);
        if (duringPause) {
            const auto inside = std::move(duringPause);
            duringPause = nullptr;
            inside();
        }
        return true;
    }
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
    void startTurnTable() override { events << "send turntable"; }
    void startCapture() override { events << "capture"; }
    void connectCustomLight() override { events << "connect slider"; }
    void enableCustomLight() override { events << "enable slider"; }
    void enableScanControls() override { events << "enable controls"; }
    void runCalibration() override { events << "wizard"; }
};

// The window's fields and the machine on them.
struct Bench {
    qint32 state = 0;
    bool ok = false;
    bool error = false;
    qint32 machineCode = 0;
    qint32 failCount = 0;
    bool calibrationRead = false;
    bool modeSent = false;
    bool homeSeen = false;
    QString firmware;
    QString serial;
    QString calibration;
    QString customLight = QStringLiteral("custom 5000");
    RecordingActions act;
    LinkMachine machine{LinkFields{state, ok, error, machineCode, failCount, calibrationRead, modeSent, homeSeen,
                                   firmware, serial, calibration, customLight},
                        act};

    // Replies one after another; returns what the machine did.
    QStringList reply(const QStringList &replies)
    {
        act.events.clear();
        for (const QString &r : replies)
            machine.handle(r.toUtf8());
        return act.events;
    }

    // From a new session up to the lights: ready, no ink, version, serial
    // number, the calibration read.
    void toUpLight()
    {
        machine.startSession();
        reply({"j:9800", "N:0,0,0,0", "v:V1.6.0", "i:SN42", "scancalibread:{1,2,3}", "j:9800"});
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
    void replyDuringAPauseIsHandledInTheNewState();
    void turntableRetries_data();
    void turntableRetries();
    void lightErrorsAddUpOverTheSession();
    void crossedStatusRepliesSendTheLightOnce();
    void scanStartedDuringTheLightPauseKeepsItsState();
    void retryIsDroppedWhenTheStateChangedDuringItsPause();
    void calibrationEntryRetriesThroughItsReadyStatus();
    void printerNotInScannerMode();
    void calibrationIsReadInEverySession();
    void calibrationWithoutPayloadIsNotTakenAndIsTold();
    void laterSessionSendsTheScannerModeCommandAgain();
    void everyReplyFormInEveryState();
};

void TestLinkMachine::handshakeOfAReadyPrinter()
{
    Bench b;
    b.machine.startSession();
    QCOMPARE(b.act.events, QStringList{"send status"});
    QCOMPARE(b.state, 1);

    const QStringList events = b.reply({"j:9800", "N:0,0,0,0", "v:V1.6.0", "i:HLV-42", "scancalibread:{1.5,2,3}",
                                        "j:9800", "ok", "OK", "ok"});
    const QStringList expected{
        "stop fast", "pause 2000", "send ink", "close scan",      // ready
        "pause 2000", "send firmware",                            // no ink
        "pause 2000", "send serial",                              // version
        "tips 1000", "pause 2000", "send calibration",            // serial number
        "calibration 1.5,2,3", "send status",                     // calibration
        "stop fast", "pause 3000", "send up", "close scan",       // ready again
        "pause 3000", "send background",                          // up light
        "pause 3000", "send camera",                              // background light
        "cameras"};                                               // camera light
    QCOMPARE(events, expected);
    QCOMPARE(b.state, 93);
    QCOMPARE(b.firmware, QStringLiteral("V1.6.0"));
    QCOMPARE(b.serial, QStringLiteral("HLV-42"));
    QCOMPARE(b.calibration, QStringLiteral("1.5,2,3"));
    QVERIFY(b.calibrationRead);
    QCOMPARE(b.failCount, 0);

    // Lights done: replies are dropped until the cameras run.
    QCOMPARE(b.reply({"j:9511", "E0", "ok"}), QStringList());
    QCOMPARE(b.state, 93);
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

    using L = QStringList;
    QTest::newRow("1 ready") << 1 << "j:9800" << false << false << false << 0 << 5
                             << L{"stop fast", "pause 2000", "send ink", "close scan"};
    QTest::newRow("1 home: mode command") << 1 << "j:9511" << false << false << false << 0 << 50
                                          << L{"pause 2000", "send mode"};
    QTest::newRow("1 home, mode sent") << 1 << "j:9511" << true << false << false << 0 << 1 << L{"pause 2000"};
    QTest::newRow("6 home: mode command") << 6 << "j:9511" << false << false << false << 0 << 50
                                          << L{"pause 2000", "send mode"};
    QTest::newRow("7 home: start look, mode command")
        << 7 << "j:9511" << false << false << false << 0 << 50
        << L{"stop idle", "start look", "pause 2000", "send mode"};
    QTest::newRow("1 busy closes the install message after home")
        << 1 << "j:9801" << true << true << true << 0 << 1 << L{"close message"};
    QTest::newRow("1 busy, home not seen") << 1 << "j:9802" << true << false << true << 0 << 1 << L{};
    QTest::newRow("1 busy, no message") << 1 << "j:9801" << true << true << false << 0 << 1 << L{};
    QTest::newRow("1 no scan module") << 1 << "j:9803" << false << false << false << 0 << 1
                                      << L{"stop idle", "start fast", "show scan"};
    QTest::newRow("6 ready: up light") << 6 << "j:9800" << false << false << false << 2 << 30
                                       << L{"stop fast", "pause 3000", "send up", "close scan"};
    QTest::newRow("7 ready") << 7 << "j:9800" << false << false << false << 0 << 7 << L{"stop fast", "close scan"};
    QTest::newRow("1 unknown code") << 1 << "j:1234" << false << false << false << 0 << 1 << L{};
    QTest::newRow("1 unreadable code") << 1 << "j:98x0" << false << false << false << 0 << 1 << L{};
    QTest::newRow("1 acknowledgement") << 1 << "ok" << false << false << false << 0 << 1 << L{};
    QTest::newRow("1 capital J") << 1 << "J:9800" << false << false << false << 0 << 1 << L{};
    QTest::newRow("5 ink fitted") << 5 << "N:0,1,0,0" << false << false << false << 0 << 2
                                  << L{"show ink", "pause 2000", "send firmware"};
    QTest::newRow("5 garbage reads as no ink") << 5 << "\x01\x7f" << false << false << false << 0 << 2
                                               << L{"pause 2000", "send firmware"};
    QTest::newRow("2 error reply") << 2 << "E0" << false << false << false << 0 << 3 << L{"pause 2000", "send serial"};
    QTest::newRow("3 garbage keeps the serial number") << 3 << "\x01zz" << false << false << false << 0 << 4
                                                       << L{"tips 1000", "pause 2000", "send calibration"};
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
                                    << L{"message camera light error"};
    QTest::newRow("30 neither") << 30 << "j:9800" << false << false << false << 0 << 30 << L{};
    QTest::newRow("0 no link") << 0 << "j:9800" << false << false << false << 0 << 0 << L{};
    QTest::newRow("93 cameras opening") << 93 << "ok" << false << false << false << 0 << 93 << L{};
    QTest::newRow("unknown state") << 12 << "ok" << false << false << false << 0 << 12 << L{};

    // Scan time.
    QTest::newRow("21 acknowledged: capture") << 21 << "ok" << false << false << false << 2 << 91 << L{"capture"};
    QTest::newRow("21 first error: retry") << 21 << "E0" << false << false << false << 0 << 21
                                           << L{"pause 5000", "send turntable"};
    QTest::newRow("21 third error: message") << 21 << "E0" << false << false << false << 2 << 21
                                             << L{"message turntable error"};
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
    QTest::newRow("46 ready: custom light") << 46 << "j:9800" << false << false << false << 0 << 46
                                            << L{"stop fast", "stop idle", "send custom 5000"};
    QTest::newRow("40 busy: fast poll") << 40 << "j:9801" << false << false << false << 0 << 40
                                        << L{"stop idle", "start fast"};
    QTest::newRow("46 busy too: fast poll") << 46 << "j:9802" << false << false << false << 0 << 46
                                            << L{"stop idle", "start fast"};
    QTest::newRow("42 home: mode command") << 42 << "j:9511" << false << false << false << 0 << 50
                                           << L{"pause 2000", "send mode"};
    QTest::newRow("42 home, mode sent") << 42 << "j:9511" << true << false << false << 0 << 42 << L{"pause 2000"};
    QTest::newRow("43 other code") << 43 << "j:9803" << false << false << false << 0 << 43 << L{};
    QTest::newRow("40 acknowledged: controls, then idle")
        << 40 << "ok" << false << false << false << 0 << 7
        << L{"stop fast", "enable slider", "enable controls", "pause 5000", "start idle"};
    QTest::newRow("46 error: retry") << 46 << "E0" << false << false << false << 1 << 46
                                     << L{"stop fast", "pause 5000", "send custom 5000", "enable slider"};
    QTest::newRow("41 fifth error of the session") << 41 << "E0" << false << false << false << 4 << 41
                                                   << L{"stop fast", "message camera light error", "enable slider"};
    QTest::newRow("43 neither") << 43 << "v:V1" << false << false << false << 0 << 43 << L{};
}

void TestLinkMachine::eachStateAnswersEachReply()
{
    QFETCH(int, state);
    QFETCH(QString, reply);
    Bench b;
    b.state = state;
    QFETCH(bool, modeSent);
    QFETCH(bool, homeSeen);
    QFETCH(bool, messageUp);
    QFETCH(int, failCount);
    b.modeSent = modeSent;
    b.homeSeen = homeSeen;
    b.act.messageUp = messageUp;
    b.failCount = failCount;
    QTEST(b.reply({reply}), "events");
    QTEST(int(b.state), "next");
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
    QStringList all;
    // The printer: "E0" to the light `errors` times, otherwise "ok" to a
    // light and "j:9800" to a status query.
    int errorsLeft = errors;
    QString lastSent = QStringLiteral("up");
    for (int step = 0; step < 60 && b.state != 93; ++step) {
        QString answer;
        if (lastSent == QLatin1String("status"))
            answer = QStringLiteral("j:9800");
        else if (lastSent == light && errorsLeft > 0) {
            answer = QStringLiteral("E0");
            --errorsLeft;
        } else
            answer = QStringLiteral("ok");
        const QStringList events = b.reply({answer});
        all += events;
        const QStringList sends = events.filter(QRegularExpression("^send "));
        if (sends.isEmpty())
            break;
        lastSent = sends.last().mid(5);
    }
    QStringList lights;
    for (const QString &e : all) {
        if (e == "send up" || e == "send background" || e == "send camera")
            lights << e.mid(5);
    }
    lights.prepend(QStringLiteral("up"));
    if (message.isEmpty()) {
        QCOMPARE(lights.mid(0, lightsSent.size()), lightsSent);
        QCOMPARE(b.state, 93);
        QVERIFY(all.filter("message").isEmpty());
        // A light's own "ok" starts the next light's count at 0; the camera
        // light is the last and leaves its count as it was.
        QCOMPARE(b.failCount, light == QLatin1String("camera") ? errors : 0);
    } else {
        QCOMPARE(lights, lightsSent);
        // The message ends the bring-up: nothing is outstanding.
        QCOMPARE(all.last(), message);
        QCOMPARE(b.failCount, 5);
        QVERIFY(b.state != 93);
    }
}

void TestLinkMachine::replyDuringAPauseIsHandledInTheNewState()
{
    Bench b;
    b.machine.startSession();
    // The ink reply comes while the ready status's handler still pauses.
    b.act.duringPause = [&b]() { b.machine.handle("N:0,0,1,0"); };
    const QStringList events = b.reply({"j:9800"});
    QCOMPARE(events, (QStringList{"stop fast", "pause 2000",        // ready: state 5, then the pause
                                  "show ink", "pause 2000", "send firmware",  // the ink reply, in state 5
                                  "send ink", "close scan"}));      // the pause ends
    QCOMPARE(b.state, 2);

    // A poll's status reply that comes during the pause is no ink reply: the
    // answers that follow keep their questions.
    Bench c;
    c.machine.startSession();
    c.act.duringPause = [&c]() { c.machine.handle("j:9800"); };
    QCOMPARE(c.reply({"j:9800"}), (QStringList{"stop fast", "pause 2000", "send ink", "close scan"}));
    c.reply({"N:0,0,0,0", "v:V2", "i:SN-7", "scancalibread:{4,5}"});
    QCOMPARE(c.firmware, QStringLiteral("V2"));
    QCOMPARE(c.serial, QStringLiteral("SN-7"));
    QCOMPARE(c.calibration, QStringLiteral("4,5"));
    QCOMPARE(c.state, 6);
}

void TestLinkMachine::turntableRetries_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("capturing");
    QTest::newRow("ok at once") << QStringList{"ok"} << 1 << true;
    QTest::newRow("E0, E0, ok") << QStringList{"E0", "E0", "ok"} << 3 << true;
    QTest::newRow("E0 three times") << QStringList{"E0", "E0", "E0"} << 3 << false;
}

void TestLinkMachine::turntableRetries()
{
    QFETCH(QStringList, answers);
    QFETCH(int, sent);
    QFETCH(bool, capturing);
    Bench b;
    // What the Start button does.
    b.state = 21;
    b.failCount = 0;
    const QStringList events = b.reply(answers);
    // The Start button sent the first command.
    QCOMPARE(events.count("send turntable") + 1, sent);
    QCOMPARE(events.count("pause 5000"), sent - 1);
    if (capturing) {
        QCOMPARE(events.last(), QStringLiteral("capture"));
        QCOMPARE(b.state, 91);
        QCOMPARE(b.failCount, 0);
    } else {
        QCOMPARE(events.last(), QStringLiteral("message turntable error"));
        QCOMPARE(b.state, 21);
        QCOMPARE(b.failCount, 3);
        // A late acknowledgement still starts the capture.
        QCOMPARE(b.reply({"ok"}), QStringList{"capture"});
    }
    QVERIFY(!b.ok && !b.error);
}

void TestLinkMachine::lightErrorsAddUpOverTheSession()
{
    Bench b;
    // Five lights, each answered "E0" once and then confirmed: the count is
    // not cleared by a confirmed light, so the fifth error is told at once.
    for (int light = 0; light < 5; ++light) {
        b.machine.requestLight(40 + (light % 4));
        const QStringList events = b.reply({"j:9800", "E0"});
        if (light < 4) {
            QVERIFY2(events.contains("pause 5000"), qPrintable(events.join('|')));
            b.reply({"ok"});
            QCOMPARE(b.state, 7);
        } else {
            QVERIFY2(events.contains("message camera light error"), qPrintable(events.join('|')));
            QVERIFY(!events.contains("pause 5000"));
        }
    }
    QCOMPARE(b.failCount, 5);
}

void TestLinkMachine::crossedStatusRepliesSendTheLightOnce()
{
    Bench b;
    b.machine.requestLight(42);
    QCOMPARE(b.act.events, QStringList{"send status"});
    // A status poll's answer and the request's own.
    QCOMPARE(b.reply({"j:9800", "j:9800"}),
             (QStringList{"stop fast", "stop idle", "send normal", "connect slider", "stop fast", "stop idle"}));
    QCOMPARE(b.reply({"ok"}).mid(0, 4), (QStringList{"stop fast", "enable slider", "enable controls", "pause 5000"}));
    // The next request sends its light again.
    b.machine.requestLight(42);
    QCOMPARE(b.reply({"j:9800"}), (QStringList{"stop fast", "stop idle", "send normal", "connect slider"}));
}

void TestLinkMachine::scanStartedDuringTheLightPauseKeepsItsState()
{
    Bench b;
    b.state = 40;
    // SCAN is pressed during the 5 s after the light: state 21, and the
    // turntable's acknowledgement comes within the pause.
    b.act.duringPause = [&b]() {
        b.state = 21;
        b.machine.handle("ok");
    };
    const QStringList events = b.reply({"ok"});
    QCOMPARE(events, (QStringList{"stop fast", "enable slider", "enable controls", "pause 5000", "capture"}));
    // The capture goes on: no idle state, no idle poll.
    QCOMPARE(b.state, 91);
}

void TestLinkMachine::retryIsDroppedWhenTheStateChangedDuringItsPause()
{
    // The turntable's retry after a new session began.
    Bench b;
    b.state = 21;
    b.act.duringPause = [&b]() { b.machine.startSession(); };
    QCOMPARE(b.reply({"E0"}), (QStringList{"pause 5000", "send status"}));
    QCOMPARE(b.state, 1);

    // A light's retry after another light was chosen.
    b.state = 41;
    b.act.duringPause = [&b]() { b.state = 43; };
    QCOMPARE(b.reply({"E0"}), (QStringList{"stop fast", "pause 5000"}));
    QCOMPARE(b.state, 43);
}

void TestLinkMachine::calibrationEntryRetriesThroughItsReadyStatus()
{
    Bench b;
    // What the Calibration menu action does.
    b.state = 33;
    b.failCount = 0;
    QCOMPARE(b.reply({"j:9801", "j:9800"}), (QStringList{"stop fast", "pause 2000", "send camera"}));
    QCOMPARE(b.reply({"E0"}), (QStringList{"pause 5000", "send status"}));
    QCOMPARE(b.state, 33);
    // The ready status sends the light again; the count is kept.
    QCOMPARE(b.reply({"j:9800", "ok"}), (QStringList{"stop fast", "pause 2000", "send camera", "wizard"}));
    QCOMPARE(b.failCount, 1);
    QCOMPARE(b.state, 93);
}

void TestLinkMachine::printerNotInScannerMode()
{
    Bench b;
    b.machine.startSession();
    QCOMPARE(b.reply({"j:9511"}), (QStringList{"pause 2000", "send mode"}));
    QVERIFY(b.modeSent);
    QVERIFY(b.homeSeen);
    // Whatever answers the mode command brings the install message and the fast poll.
    QCOMPARE(b.reply({"ok"}), (QStringList{"stop idle", "message install", "start fast"}));
    QCOMPARE(b.state, 1);
    // Busy after PROCEED on the panel: the message goes.
    QCOMPARE(b.reply({"j:9801"}), QStringList{"close message"});
    // A second home in the same hand-shake sends no second mode command.
    QCOMPARE(b.reply({"j:9511"}), QStringList{"pause 2000"});
    QCOMPARE(b.reply({"j:9800"}), (QStringList{"stop fast", "pause 2000", "send ink", "close scan"}));
}

void TestLinkMachine::calibrationIsReadInEverySession()
{
    Bench b;
    b.toUpLight();
    QCOMPARE(b.calibration, QStringLiteral("1,2,3"));

    // New values written by the calibration wizard reach the next session.
    b.machine.startSession();
    QVERIFY(!b.calibrationRead);
    const QStringList events = b.reply({"j:9800", "N:0", "v:V1", "i:SN", "scancalibread:{4,5,6}"});
    QVERIFY2(events.contains("calibration 4,5,6"), qPrintable(events.join('|')));
    QCOMPARE(b.calibration, QStringLiteral("4,5,6"));

    // Within one session it is read once: a hand-shake run again after the
    // printer left scanner mode passes the reply over.
    b.state = 3;
    const QStringList again = b.reply({"i:SN", "scancalibread:{7,8,9}"});
    QVERIFY(again.filter("calibration ").isEmpty());
    QVERIFY(again.contains("send calibration"));
    QCOMPARE(b.calibration, QStringLiteral("4,5,6"));
}

void TestLinkMachine::calibrationWithoutPayloadIsNotTakenAndIsTold()
{
    QTest::ignoreMessage(QtWarningMsg, "the printer's calibration could not be read; the values in force stay");
    Bench b;
    b.machine.startSession();
    const QStringList events = b.reply({"j:9800", "N:0", "v:V1", "i:SN", "scancalibread:1,2,3"});
    QVERIFY(events.filter("calibration ").isEmpty());
    QVERIFY(events.contains("message not calibrated"));
    QVERIFY(!b.calibrationRead);
    QCOMPARE(b.calibration, QString());
    QCOMPARE(b.state, 6);

    // The up light's retry passes the calibration step with a status reply:
    // that is no second failed read.
    b.reply({"j:9800", "E0"});
    QCOMPARE(b.state, 4);
    const QStringList retry = b.reply({"j:9800"});
    QCOMPARE(retry, QStringList{"send status"});

    // The next session asks again and takes a good reply.
    b.machine.startSession();
    QVERIFY(b.reply({"j:9800", "N:0", "v:V1", "i:SN", "scancalibread:{1,2}"}).contains("calibration 1,2"));
    QVERIFY(b.calibrationRead);
}

void TestLinkMachine::laterSessionSendsTheScannerModeCommandAgain()
{
    Bench b;
    b.machine.startSession();
    b.reply({"j:9511"});
    QVERIFY(b.modeSent);
    // The session ends before its calibration step (a new scan).
    b.machine.startSession();
    QCOMPARE(b.reply({"j:9511"}), (QStringList{"pause 2000", "send mode"}));
    QCOMPARE(b.state, 50);
}

void TestLinkMachine::everyReplyFormInEveryState()
{
    const QStringList forms{"j:9800", "j:9511", "j:9801", "j:9802", "j:9803", "j:9804", "j:0", "j:98", "j",
                            "jx9800", "J:9800", "ok", "OK", "E0", "e0", " ok", "N:1,0,0,0", "N:", "v:V1",
                            "i:SN", "scancalibread:{1,2}", "scancalibread:}{", "scancalibread:", "", "\x01\x02",
                            QString(300, QChar(0x263a)), "garbage"};
    // Thousands of replies: their log lines would only bury the result.
    QLoggingCategory::setFilterRules(QStringLiteral("velasca.printer=false"));
    QRandomGenerator random(18019);
    Bench b;
    for (int round = 0; round < 20000; ++round) {
        if (random.bounded(50) == 0)
            b.state = KnownStates.at(random.bounded(KnownStates.size()));
        if (random.bounded(200) == 0)
            b.machine.startSession();
        b.act.events.clear();
        b.machine.handle(forms.at(random.bounded(forms.size())).toUtf8());
        QVERIFY2(KnownStates.contains(b.state), qPrintable(QString::number(b.state)));
        // One reply leads to one command and one pause at most.
        QVERIFY2(b.act.events.filter(QRegularExpression("^send ")).size() <= 1, qPrintable(b.act.events.join('|')));
        QVERIFY2(b.act.events.filter(QRegularExpression("^pause ")).size() <= 1, qPrintable(b.act.events.join('|')));
    }
    QLoggingCategory::setFilterRules(QString());
}

QTEST_GUILESS_MAIN(TestLinkMachine)
#include "tst_linkmachine.moc"
