#pragma once
// The printer link's reply state machine, without the window. It keeps its
// state in the window's own fields (LinkFields, references to them, since
// buttons and the camera start set the state too) and acts on the world
// through LinkActions: commands, pauses, timers, messages and boxes, the
// cameras. Tests drive it with a recording LinkActions and no window.
//
// One reply is handled at a time (handle()): the acknowledgement and error
// flags are updated from its start, it is logged, and the handler of the
// current state runs; a state without a handler drops the reply, and so do
// the states that wait for the ink, firmware, serial number or calibration
// answer when a status reply comes (a poll's reply that was under way). Every
// handler sets the next state before it pauses, so a reply that arrives
// during a pause is handled in the new state.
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
// calibration light, then the wizard). A retry or a step that follows a
// pause goes out only when nothing else took the state meanwhile: a new
// session, another light or the scan's start.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

// The states (flag_FWindex).
namespace linkstate {
enum : qint32 {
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
}

// The window fields the machine reads and writes.
struct LinkFields {
    qint32 &state;           // flag_FWindex
    bool &ok;                // flag_FWok
    bool &error;             // flag_FWE0
    qint32 &machineCode;
    qint32 &failCount;       // fwFailCount
    bool &calibrationRead;   // flag_CalibRead
    bool &modeSent;          // flag_ModeSent
    bool &homeSeen;          // flag_HomeSeen
    QString &firmwareVersion;
    QString &serialNumber;
    QString &calibration;    // calibParaFW
    QString &customLight;    // the custom light command (cmdCustomLight)
};

// What the machine does outside itself.
class LinkActions
{
public:
    enum class Poll { Fast, Idle };  // the 2000 ms and the 5000 ms status poll
    enum class Warning { Ink, ScanModule };

    virtual ~LinkActions() = default;
    // Writes a command to the printer.
    virtual void send(const QString &command) = 0;
    // The event-processing pause of `ms` milliseconds (before the pace
    // factor). False when the window went away meanwhile: the machine then
    // returns at once and touches nothing.
    virtual bool pause(int ms) = 0;
    virtual void startPoll(Poll poll) = 0;  // when it does not run
    virtual void stopPoll(Poll poll) = 0;   // when it runs
    virtual void showWarning(Warning warning) = 0;
    // Closes the box when it is visible or the active window.
    virtual void closeWarning(Warning warning) = 0;
    // openErrorDialog: modal for every text but the few that do not block.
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

    // Sends the turntable's start command for the session's quality.
    virtual void startTurnTable() = 0;
    // The turntable turns: the capture tick starts.
    virtual void startCapture() = 0;
    // Connects the custom light slider to its handler again (once).
    virtual void connectCustomLight() = 0;
    virtual void enableCustomLight() = 0;
    // Enables and shows the scan controls (enableAfterOpenCam).
    virtual void enableScanControls() = 0;
    // The calibration light is on: the cameras and the port close and the
    // calibration wizard runs (modally).
    virtual void runCalibration() = 0;
};

class LinkMachine
{
public:
    // Reply logs allowed per second; the rest are counted and summed up.
    static constexpr int LoggedRepliesPerSecond = 20;

    LinkMachine(LinkFields fields, LinkActions &actions);

    // Error replies to one light before its message is shown.
    static constexpr int LightRetryLimit = 5;
    // Turntable commands sent before the turntable's message is shown.
    static constexpr int TurntableRetryLimit = 3;

    // A new session: waiting for a ready status (state 1), the status query
    // sent. The scanner-mode command may go out again and the calibration is
    // read again, since the printer may have changed since the last session.
    void startSession();
    // Handles one reply as it came from the printer.
    void handle(const QByteArray &reply);
    // An environment or custom light is asked for (states 40 to 43, 46): the
    // status query goes out, and the first ready status sends the light.
    void requestLight(qint32 state);

private:
    void logReply(const QString &reply);
    bool isStrayStatus(const QString &reply) const;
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
    // The light command of an environment light state.
    QString environmentCommand(qint32 state) const;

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
    QElapsedTimer m_logWindow;
    int m_loggedInWindow = 0;
    int m_unlogged = 0;
};
