#pragma once
// The printer link's reply state machine, without the window. It owns the
// link's state (LinkFields) and acts on the world through LinkActions:
// commands, timers, messages and boxes, the cameras. The window moves it only
// through its named calls (a session's start, the previews running, the
// turntable start, the calibration entry, a light, a status poll, the link's
// end). Tests drive it with a recording LinkActions and no window.
//
// One reply is handled at a time (handle()): the acknowledgement and error
// flags are updated from its start, it is logged, and the handler of the
// current state runs; a state without a handler drops the reply, and so do
// the states that wait for the ink, firmware, serial number or calibration
// answer when a status reply comes (a poll's reply that was under way).
//
// A pause between two commands is a timer: the handler sets the next state,
// starts the pause and returns; when the pause ends, its step goes out only
// if nothing took the state meanwhile (a new session, another light, the
// scan's start). A reply that arrives during a pause is handled in the new
// state at once; one that answers nothing asked (a late second answer to a
// command that was asked again) is dropped.
//
// Every command that wants an answer waits for it ReplyTimeoutMs; a reply of
// another form (cut, garbled) is no answer. Unanswered when its wait ends,
// the command is asked again, up to the step's retry limit (the light limit
// for the hand-shake, the lights and the status, the turntable limit for the
// turntable); past it the link gives up, closes the install-scan-module box
// and tells the user that the printer is missing. Only the end of a wait counts: a status poll that comes while
// an answer is awaited sends its query beside it, uncounted.
//
// The start-up hand-shake: a ready status (putting the printer into scanner
// mode when it reports 9511), the ink, the firmware version, the serial
// number, the stored calibration, a ready status again, then the up,
// background and camera lights, each retried after an error reply until the
// fifth, and camera discovery.
//
// The scan-time states: the turntable start (retried after an error reply
// until the third), the environment and custom lights (asked for with a
// status query, sent when the printer is ready, retried until the session's
// fifth error reply), and the calibration entry (a ready status, the
// calibration light, then the wizard).
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

// The states; their numbers are the log's (flag_FWindex).
enum class LinkState : qint32 {
    NoLink = 0,             // replies are dropped
    AwaitReady = 1,         // after the first status query or the scanner-mode command
    FirmwareAsked = 2,
    SerialAsked = 3,
    CalibrationAsked = 4,   // also where the up light's retry steps back to
    InkAsked = 5,
    AwaitReadyForLights = 6,
    Idle = 7,               // the previews run; the slow poll watches the printer
    TurntableSent = 21,
    UpLight = 30,
    BackgroundLight = 31,
    CameraLight = 32,
    CalibrationAwaitReady = 33,
    CalibrationLight = 34,
    LightAuto = 40,         // environment lights: a status query sent
    LightDark = 41,
    LightNormal = 42,
    LightBright = 43,
    LightCustom = 46,
    ModeSent = 50,
    Capturing = 91,         // the turntable turns; replies are dropped
    CamerasOpening = 93,    // also the calibration wizard; replies are dropped
    LightConfirmed = 94,    // the pause after a light; replies are dropped
};

// What the machine knows of the link and the printer.
struct LinkFields {
    LinkState state = LinkState::NoLink;  // flag_FWindex
    bool ok = false;                      // flag_FWok
    bool error = false;                   // flag_FWE0
    qint32 machineCode = 0;
    qint32 failCount = 0;                 // fwFailCount
    bool calibrationRead = false;         // flag_CalibRead
    bool modeSent = false;                // flag_ModeSent
    bool homeSeen = false;                // flag_HomeSeen
    QString firmwareVersion;
    QString serialNumber;
    QString calibration;                  // calibParaFW
};

// What the machine does outside itself.
class LinkActions
{
public:
    enum class Poll { Fast, Idle };  // the 2000 ms and the 5000 ms status poll
    enum class Warning { Ink, ScanModule };
    // The pause before the next command, and the wait for an answer.
    enum class Timer { Pause, Reply };

    virtual ~LinkActions() = default;
    // Writes a command to the printer.
    virtual void send(const QString &command) = 0;
    // Starts `timer` anew for `ms` milliseconds (before the pace factor);
    // when it runs out, LinkMachine::timerEnded follows from the event loop.
    // The wait for an answer is started right after its command is sent.
    virtual void startTimer(Timer timer, int ms) = 0;
    virtual void stopTimer(Timer timer) = 0;
    virtual void startPoll(Poll poll) = 0;  // when it does not run
    virtual void stopPoll(Poll poll) = 0;   // when it runs
    virtual void showWarning(Warning warning) = 0;
    // Closes the box when it is visible or the active window.
    virtual void closeWarning(Warning warning) = 0;
    // openErrorDialog, from the event loop rather than inside the reply's
    // handling: modal for every text but the few that do not block.
    virtual void showMessage(const QString &text) = 0;
    // The plain error box is visible or the active window.
    virtual bool messageShown() = 0;
    virtual void closeMessage() = 0;
    // Closes both cameras (closeWebcam) and puts the window back to its
    // start look (uiDefaultSetting): the printer left scanner mode.
    virtual void backToStartLook() = 0;
    // The scan tips are due in `ms` milliseconds (before the pace factor).
    virtual void scheduleScanTips(int ms) = 0;
    // A calibration payload was read (signalSetCalibrationPara).
    virtual void calibrationRead(const QString &payload) = 0;
    // The lights are on: the camera loading pictures go and camera
    // discovery starts.
    virtual void startCameras() = 0;
    // The turntable turns: the capture tick starts. The machine is in its
    // capturing state by then, so a capture that ends here (a new session,
    // the link stopped) leaves the state as it set it.
    virtual void startCapture() = 0;
    // Connects the custom light slider to its handler again (once).
    virtual void connectCustomLight() = 0;
    virtual void enableCustomLight() = 0;
    // Enables and shows the scan controls (enableAfterOpenCam).
    virtual void enableScanControls() = 0;
    // The calibration light is on: the cameras and the port close and the
    // calibration wizard runs.
    virtual void runCalibration() = 0;
    // The printer stopped answering: the link has given up, and the user is
    // asked to connect the scanner (the box's OK starts a new session).
    virtual void printerSilent() = 0;
    // A start-up light failed for good: the bring-up has ended without the
    // cameras, so nothing is waited for any more. Its message follows.
    virtual void lightsFailed() = 0;
};

class LinkMachine
{
public:
    // Reply logs allowed per second; the rest are counted and summed up.
    static constexpr int LoggedRepliesPerSecond = 20;
    // Error replies to one light before its message is shown, and the times
    // a hand-shake question, a light or a status query is asked in a row
    // without an answer.
    static constexpr int LightRetryLimit = 5;
    // Turntable commands sent before the turntable's message is shown, and
    // the times it is sent in a row without an answer.
    static constexpr int TurntableRetryLimit = 3;
    // How long a command waits for its answer (before the pace factor). The
    // printer answers within milliseconds; a reply in pieces takes the link
    // up to its long quiet gap.
    static constexpr int ReplyTimeoutMs = 3000;

    explicit LinkMachine(LinkActions &actions, const LinkFields &start = LinkFields());

    const LinkFields &fields() const { return m_f; }
    LinkState state() const { return m_f.state; }

    // A new session: waiting for a ready status (state 1), the status query
    // sent. The scanner-mode command may go out again and the calibration is
    // read again, since the printer may have changed since the last session.
    void startSession();
    // The session's link fields back to their start values (state 0, the
    // count and both reply flags): nothing is asked or due any more.
    void resetSession();
    // The port is gone: replies are dropped and nothing is asked or due,
    // and the install-scan-module box closes.
    void stop();
    // The previews run: the idle state, watched by the slow status poll.
    void returnToIdle();
    // SCAN: the turntable command goes out (state 21), retried after an
    // error reply until the third.
    void startTurntable(const QString &command);
    // The Calibration entry: the fast poll asks until the printer is ready,
    // then the calibration light goes out (states 33, 34).
    void enterCalibration();
    // An environment light (states 40 to 43) is asked for: the status query
    // goes out, and the first ready status sends the light.
    void requestLight(LinkState state);
    // The custom light (state 46) with its command.
    void requestCustomLight(const QString &command);
    // A status poll's query (checkStatus).
    void pollStatus();
    // Forgets the firmware version and serial number (a port error).
    void forgetPrinterIdentity();

    // Handles one reply as it came from the printer.
    void handle(const QByteArray &reply);
    // A timer started through LinkActions ran out.
    void timerEnded(LinkActions::Timer timer);

private:
    using Step = std::function<void()>;

    bool logReply(const QString &reply);
    bool answersAsked(const QString &reply) const;
    bool isStrayStatus(const QString &reply) const;
    void dispatch(const QString &reply);
    void readStatusCode(const QString &reply);
    // Closes the install-scan-module message, when the printer was found
    // outside scanner mode and the message is up.
    void closeInstallMessage();
    void onStatus(const QString &reply);
    void onInk(const QString &reply);
    void onFirmware(const QString &reply);
    void onSerialNumber(const QString &reply);
    void onCalibration(const QString &reply);
    void onModeCommand();
    void onLight(const QString &reply);
    void onTurntable();
    void onCalibrationStatus(const QString &reply);
    void onCalibrationLight();
    void onEnvironmentLight(const QString &reply);
    void onEnvironmentStatus(const QString &reply);
    // The scanner-mode command went out in this hand-shake, or waits for
    // its pause.
    bool modeCommandOnItsWay() const;
    void sendModeCommandAfterPause();
    // The light command of an environment light state.
    QString environmentCommand(LinkState state) const;

    // Sets the state; a pause of another state is dropped.
    void enter(LinkState state);
    // Runs `step` after `ms` milliseconds, if the state is still the one in
    // force now; replaces a pause that has not ended.
    void pauseThen(int ms, Step step);
    void cancelPause();
    // Sends a command that wants an answer and starts waiting for it.
    void ask(const QString &command);
    // An answer came: nothing is asked any more.
    void answered();
    void askAgain();
    void giveUp();
    int askLimit() const;

    LinkFields m_f;
    LinkActions &m_act;
    // The calibration read went out and its reply has not been looked at:
    // only that reply is taken for the calibration (the up light's retry
    // passes state 4 with a status reply).
    bool m_calibrationAsked = false;
    // The light of the current request went out: a second ready status (a
    // status poll's answer that crossed the request) must not send it again,
    // or its second acknowledgement would stand for a later command's.
    bool m_lightSent = false;
    QString m_customLight;
    QString m_turntableCommand;
    // The command waiting for its answer (empty: none) and how often it has
    // been asked in a row.
    QString m_asked;
    int m_asks = 0;
    // The step due when the pause ends, and the state it belongs to.
    Step m_afterPause;
    LinkState m_pausedIn = LinkState::NoLink;
    // The reply at hand is logged: its other lines may be too.
    bool m_replyLogged = false;
    QElapsedTimer m_logWindow;
    int m_loggedInWindow = 0;
    int m_unlogged = 0;
};
