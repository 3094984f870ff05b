#include "printer/linkmachine.h"

#include "app/constants.h"
#include "app/logging.h"
#include "app/messages.h"
#include "printer/printerprotocol.h"

namespace pp = printerprotocol;
using S = LinkState;

namespace {

// What each light state sends, logs, steps back to on an error, and says
// after the last retry.
struct Light {
    const QString &command;
    const char *okLog;
    const char *errorLog;
    LinkState stepBack;
    const QString &message;
};

Light lightOf(LinkState state)
{
    switch (state) {
    case S::UpLight:
        return {CmdUpLightOn, "emit open up light FW OK", "ERROR: emit open up light FW error", S::CalibrationAsked,
                MsgUpLightFwError};
    case S::BackgroundLight:
        return {CmdBackgroundLightOn, "emit open background light FW OK", "ERROR: emit open background light FW error",
                S::UpLight, MsgBackgroundLightFwError};
    default:
        return {CmdCameraLightOn, "emit open camera light FW OK", "ERROR: emit open camera light FW error",
                S::BackgroundLight, MsgCameraLightFwError};
    }
}

bool hasTag(const QString &reply, const char *tag)
{
    QString value;
    return pp::taggedValue(reply, QLatin1String(tag), &value);
}

}

LinkMachine::LinkMachine(LinkActions &actions, const LinkFields &start) : m_f(start), m_act(actions) {}

void LinkMachine::startSession()
{
    qCDebug(lcPrinter) << "Home and open LED";
    m_f.modeSent = false;
    m_f.calibrationRead = false;
    m_calibrationAsked = false;
    enter(S::AwaitReady);
    ask(CmdQueryStatus);
}

void LinkMachine::resetSession()
{
    enter(S::NoLink);
    answered();
    m_f.failCount = 0;
    m_f.ok = false;
    m_f.error = false;
}

void LinkMachine::stop()
{
    enter(S::NoLink);
    answered();
    // The printer is gone: nothing waits for its scan module any more.
    m_act.closeWarning(LinkActions::Warning::ScanModule);
}

void LinkMachine::returnToIdle()
{
    enter(S::Idle);
    answered();
    m_act.startPoll(LinkActions::Poll::Idle);
}

void LinkMachine::startTurntable(const QString &command)
{
    enter(S::TurntableSent);
    answered();
    m_f.ok = false;
    m_f.error = false;
    m_f.failCount = 0;
    m_turntableCommand = command;
    if (!command.isEmpty())
        ask(command);
}

void LinkMachine::enterCalibration()
{
    enter(S::CalibrationAwaitReady);
    answered();
    m_f.failCount = 0;
    m_act.startPoll(LinkActions::Poll::Fast);
}

void LinkMachine::requestLight(LinkState state)
{
    enter(state);
    m_f.ok = false;
    m_f.error = false;
    m_lightSent = false;
    ask(CmdQueryStatus);
}

void LinkMachine::requestCustomLight(const QString &command)
{
    m_customLight = command;
    requestLight(S::LightCustom);
}

void LinkMachine::pollStatus()
{
    qCDebug(lcPrinter) << (m_f.state == S::Idle ? "checkStatus 7" : "checkStatus");
    // Without a link, or while a command waits for its answer, the poll's
    // query goes out beside it and is not counted: a status query already
    // asked is answered by the reply to either, and only the end of its own
    // wait makes it a lost answer. A poll that comes sooner than the
    // printer's answer is no sign of a missing printer.
    if (m_f.state == S::NoLink || !m_asked.isEmpty()) {
        m_act.send(CmdQueryStatus);
        return;
    }
    ask(CmdQueryStatus);
}

void LinkMachine::forgetPrinterIdentity()
{
    m_f.firmwareVersion.clear();
    m_f.serialNumber.clear();
}

void LinkMachine::handle(const QByteArray &bytes)
{
    const QString reply = pp::decodeReply(bytes);
    const bool answer = !m_asked.isEmpty() && answersAsked(reply);
    // A status reply is read in the states that read them whenever it comes
    // (the polls run beside the commands). Any other reply is taken only as
    // the answer to what was asked, or when nothing is asked or due: during
    // a pause it can only be a late second answer to a command asked again.
    const bool taken = answer || pp::isWholeStatusReply(reply) || (m_asked.isEmpty() && !m_afterPause);
    if (taken)
        pp::updateReplyFlags(reply, m_f.ok, m_f.error);
    m_replyLogged = logReply(reply);
    if (!taken) {
        if (m_replyLogged)
            qCDebug(lcPrinter).noquote() << "not the answer to" << (m_asked.isEmpty() ? QStringLiteral("anything asked") : m_asked)
                                         << "- dropped";
        return;
    }
    if (answer)
        answered();
    if (isStrayStatus(reply)) {
        if (m_replyLogged)
            qCDebug(lcPrinter) << "a status reply while another answer is awaited: dropped";
        return;
    }
    dispatch(reply);
}

void LinkMachine::dispatch(const QString &reply)
{
    switch (m_f.state) {
    case S::AwaitReady:
    case S::AwaitReadyForLights:
    case S::Idle:
        onStatus(reply);
        break;
    case S::InkAsked:
        onInk(reply);
        break;
    case S::FirmwareAsked:
        onFirmware(reply);
        break;
    case S::SerialAsked:
        onSerialNumber(reply);
        break;
    case S::CalibrationAsked:
        onCalibration(reply);
        break;
    case S::ModeSent:
        onModeCommand();
        break;
    case S::UpLight:
    case S::BackgroundLight:
    case S::CameraLight:
        onLight(reply);
        break;
    case S::TurntableSent:
        onTurntable();
        break;
    case S::CalibrationAwaitReady:
        onCalibrationStatus(reply);
        break;
    case S::CalibrationLight:
        onCalibrationLight();
        break;
    case S::LightAuto:
    case S::LightDark:
    case S::LightNormal:
    case S::LightBright:
    case S::LightCustom:
        onEnvironmentLight(reply);
        break;
    case S::NoLink:
    case S::Capturing:
    case S::CamerasOpening:
    case S::LightConfirmed:
        break;
    }
}

bool LinkMachine::answersAsked(const QString &reply) const
{
    // An error reply answers every command: the printer is there and says no.
    if (pp::isErrorReply(reply))
        return true;
    if (m_asked == CmdQueryStatus)
        return pp::isWholeStatusReply(reply);
    if (m_asked == CmdQueryInk)
        return hasTag(reply, "N:");
    if (m_asked == CmdQueryFirmware)
        return hasTag(reply, "v:");
    if (m_asked == CmdQuerySerial)
        return hasTag(reply, "i:");
    if (m_asked == CmdReadCalibration)
        return pp::isWholeCalibrationReply(reply);
    if (m_asked == CmdModeScanner)
        return true;
    // A light or the turntable.
    return pp::isAcknowledgement(reply);
}

bool LinkMachine::isStrayStatus(const QString &reply) const
{
    // A status poll's reply that was under way when its timer stopped answers
    // no question of these states; taken for the answer, it would shift every
    // later answer by one (the ink reply read as the serial number, the serial
    // number as the calibration). The up light's retry passes state 4 with a
    // status reply on purpose, when no calibration read is outstanding.
    if (!pp::isStatusReply(reply))
        return false;
    switch (m_f.state) {
    case S::InkAsked:
    case S::FirmwareAsked:
    case S::SerialAsked:
        return true;
    case S::CalibrationAsked:
        return m_calibrationAsked && !m_f.calibrationRead;
    default:
        return false;
    }
}

void LinkMachine::readStatusCode(const QString &reply)
{
    m_f.machineCode = pp::statusCode(reply);
    if (m_replyLogged)
        qCDebug(lcPrinter) << "machine code = " << m_f.machineCode;
}

bool LinkMachine::modeCommandOnItsWay() const
{
    return m_f.modeSent || (m_afterPause && m_pausedIn == m_f.state);
}

void LinkMachine::sendModeCommandAfterPause()
{
    // The printer is told after the pause; a status that comes meanwhile is
    // still read. Once per hand-shake; a second home status during the pause
    // (the fast poll's) leaves the pause running.
    if (modeCommandOnItsWay())
        return;
    pauseThen(2000, [this]() {
        if (m_f.modeSent)
            return;
        enter(S::ModeSent);
        m_f.modeSent = true;
        ask(CmdModeScanner);
    });
}

void LinkMachine::onStatus(const QString &reply)
{
    if (!pp::isStatusReply(reply))
        return;
    const LinkState state = m_f.state;
    readStatusCode(reply);

    switch (m_f.machineCode) {
    case pp::StatusHome:
        if (m_replyLogged)
            qCDebug(lcPrinter) << "Home";
        m_f.ok = false;
        m_f.error = false;
        m_f.homeSeen = true;
        if (state == S::Idle) {
            m_act.stopPoll(LinkActions::Poll::Idle);
            m_act.backToStartLook();
        }
        sendModeCommandAfterPause();
        break;
    case pp::StatusBusy:
    case pp::StatusBusyToo:
        // The install message goes once the user has pressed PROCEED on the
        // printer's panel and it reports busy.
        closeInstallMessage();
        break;
    case pp::StatusNoScanModule:
        m_act.stopPoll(LinkActions::Poll::Idle);
        if (m_replyLogged)
            qCDebug(lcPrinter) << "No scan module";
        m_f.ok = false;
        m_f.error = false;
        m_act.startPoll(LinkActions::Poll::Fast);
        m_act.showWarning(LinkActions::Warning::ScanModule);
        break;
    case pp::StatusReady:
        m_act.stopPoll(LinkActions::Poll::Fast);
        if (state == S::AwaitReadyForLights) {
            enter(S::UpLight);
            m_f.ok = false;
            m_f.error = false;
            pauseThen(3000, [this]() { ask(CmdUpLightOn); });
        } else if (state == S::AwaitReady) {
            enter(S::InkAsked);
            m_f.ok = false;
            m_f.error = false;
            pauseThen(2000, [this]() { ask(CmdQueryInk); });
        }
        m_act.closeWarning(LinkActions::Warning::ScanModule);
        // A printer put into scanner mode may report ready without a busy
        // status between: the install message has done its work either way.
        closeInstallMessage();
        break;
    default:
        break;
    }
}

void LinkMachine::closeInstallMessage()
{
    if (!m_f.homeSeen || !m_act.messageShown())
        return;
    qCDebug(lcPrinter) << "errordialog is opening !!!";
    m_f.homeSeen = false;
    m_act.closeMessage();
}

void LinkMachine::onInk(const QString &reply)
{
    QString value;
    pp::taggedValue(reply, QStringLiteral("N:"), &value);
    const std::array<int, 4> ink = pp::inkFields(value);
    for (int i = 0; i < 4; ++i)
        qCDebug(lcPrinter).noquote() << QStringLiteral("intDeviceInk%1 = ").arg(i) << ink[size_t(i)];
    if (pp::inkFitted(ink)) {
        qCDebug(lcPrinter) << "Please uninstall ink";
        m_act.showWarning(LinkActions::Warning::Ink);
    }
    enter(S::FirmwareAsked);
    m_f.ok = false;
    m_f.error = false;
    pauseThen(2000, [this]() { ask(CmdQueryFirmware); });
}

void LinkMachine::onFirmware(const QString &reply)
{
    pp::taggedValue(reply, QStringLiteral("v:"), &m_f.firmwareVersion);
    qCDebug(lcPrinter) << "FW version = " << m_f.firmwareVersion;
    qCDebug(lcPrinter) << "SW version = " << SoftwareVersionFull;
    enter(S::SerialAsked);
    pauseThen(2000, [this]() { ask(CmdQuerySerial); });
}

void LinkMachine::onSerialNumber(const QString &reply)
{
    m_act.scheduleScanTips(1000);
    pp::taggedValue(reply, QStringLiteral("i:"), &m_f.serialNumber);
    qCDebug(lcPrinter) << "DeviceSerialNum = " << m_f.serialNumber;
    enter(S::CalibrationAsked);
    pauseThen(2000, [this]() {
        m_calibrationAsked = true;
        ask(CmdReadCalibration);
    });
}

void LinkMachine::onCalibration(const QString &reply)
{
    // Read once per session, from the reply to the read command only. A
    // reply without a payload leaves the values in force and is told; the
    // next session asks again.
    const bool expected = m_calibrationAsked && !m_f.calibrationRead;
    m_calibrationAsked = false;
    if (expected) {
        QString payload;
        if (pp::calibrationPayload(reply, &payload)) {
            m_f.calibration = payload;
            m_f.calibrationRead = true;
            qCDebug(lcPrinter) << "calibParaFW = " << m_f.calibration;
            m_act.calibrationRead(m_f.calibration);
        } else {
            qCWarning(lcPrinter) << "the printer's calibration could not be read; the values in force stay";
            m_act.showMessage(MsgNotCalibrated);
        }
    }
    enter(S::AwaitReadyForLights);
    m_f.modeSent = false;
    ask(CmdQueryStatus);
}

void LinkMachine::onModeCommand()
{
    m_act.stopPoll(LinkActions::Poll::Idle);
    m_act.showMessage(MsgInstallScanModule);
    enter(S::AwaitReady);
    m_act.startPoll(LinkActions::Poll::Fast);
}

void LinkMachine::onLight(const QString &reply)
{
    const LinkState state = m_f.state;
    const Light light = lightOf(state);
    if (m_f.ok) {
        qCDebug(lcPrinter) << light.okLog;
        if (state == S::CameraLight) {
            enter(S::CamerasOpening);
            m_act.startCameras();
            return;
        }
        const LinkState next = LinkState(qint32(state) + 1);
        enter(next);
        m_f.ok = false;
        // A retry's status reply stands for the acknowledgement but does not
        // clear the count; only the light's own "ok" does.
        if (pp::isAcknowledgement(reply))
            m_f.failCount = 0;
        pauseThen(3000, [this, next]() { ask(lightOf(next).command); });
        return;
    }
    if (!m_f.error)
        return;
    if (state == S::BackgroundLight)
        m_act.stopPoll(LinkActions::Poll::Fast);
    qCDebug(lcPrinter) << light.errorLog;
    // One state back, with the acknowledgement flag set: the status reply to
    // the query below counts as that state's acknowledgement and sends this
    // light again.
    enter(light.stepBack);
    m_f.ok = true;
    m_f.error = false;
    ++m_f.failCount;
    if (m_f.failCount < LightRetryLimit) {
        pauseThen(5000, [this]() { ask(CmdQueryStatus); });
        return;
    }
    qCDebug(lcPrinter) << "fwFailCount > = 5";
    m_act.lightsFailed();
    m_act.showMessage(light.message);
}

void LinkMachine::onTurntable()
{
    if (m_f.ok) {
        // The machine's own change first: whatever the capture's start does
        // (a new session, the link stopped) is then left as it made it.
        enter(S::Capturing);
        m_f.ok = false;
        m_f.error = false;
        m_f.failCount = 0;
        m_act.startCapture();
        return;
    }
    if (!m_f.error)
        return;
    qCDebug(lcPrinter) << "ERROR: emit turntable FW error";
    m_f.ok = false;
    m_f.error = false;
    ++m_f.failCount;
    if (m_f.failCount < TurntableRetryLimit) {
        // A new session or a light taken meanwhile keeps the turntable still.
        pauseThen(5000, [this]() { ask(m_turntableCommand); });
        return;
    }
    qCDebug(lcPrinter) << "fwFailCount > = 3";
    m_act.showMessage(MsgTurnTableFwError);
}

void LinkMachine::onCalibrationStatus(const QString &reply)
{
    if (!pp::isStatusReply(reply))
        return;
    readStatusCode(reply);
    if (m_f.machineCode != pp::StatusReady)
        return;
    m_act.stopPoll(LinkActions::Poll::Fast);
    enter(S::CalibrationLight);
    m_f.ok = false;
    m_f.error = false;
    pauseThen(2000, [this]() { ask(CmdCalibrationLightOn); });
}

void LinkMachine::onCalibrationLight()
{
    if (m_f.ok) {
        qCDebug(lcPrinter) << "emit open calibration camera light FW OK";
        enter(S::CamerasOpening);
        m_act.runCalibration();
        return;
    }
    if (!m_f.error)
        return;
    qCDebug(lcPrinter) << "ERROR: emit open calibration camera light FW error";
    // Back to waiting for a ready status, whose reply sends the light again.
    enter(S::CalibrationAwaitReady);
    m_f.ok = true;
    m_f.error = false;
    ++m_f.failCount;
    if (m_f.failCount < LightRetryLimit) {
        pauseThen(5000, [this]() { ask(CmdQueryStatus); });
        return;
    }
    qCDebug(lcPrinter) << "fwFailCount > = 5";
    m_act.showMessage(MsgCameraLightFwError);
}

QString LinkMachine::environmentCommand(LinkState state) const
{
    switch (state) {
    case S::LightAuto:
        return CmdLightAuto;
    case S::LightDark:
        return CmdLightDark;
    case S::LightNormal:
        return CmdLightNormal;
    case S::LightBright:
        return CmdLightBright;
    default:
        return m_customLight;
    }
}

void LinkMachine::onEnvironmentStatus(const QString &reply)
{
    const LinkState state = m_f.state;
    readStatusCode(reply);
    switch (m_f.machineCode) {
    case pp::StatusBusy:
    case pp::StatusBusyToo:
        // Asked again every two seconds until the printer is ready.
        m_act.stopPoll(LinkActions::Poll::Idle);
        m_act.startPoll(LinkActions::Poll::Fast);
        break;
    case pp::StatusHome:
        if (m_replyLogged)
            qCDebug(lcPrinter) << "Home 1";
        m_f.ok = false;
        m_f.error = false;
        m_f.homeSeen = true;
        // Left scanner mode while a light was asked for (its panel used):
        // the hand-shake runs again and opens the cameras again, so they are
        // let go of now, as from idle, and the printer is told again even if
        // the last hand-shake told it already. Once: the homes that come
        // while the mode command waits change nothing.
        m_f.modeSent = false;
        if (!modeCommandOnItsWay()) {
            m_act.stopPoll(LinkActions::Poll::Idle);
            m_act.backToStartLook();
        }
        sendModeCommandAfterPause();
        break;
    case pp::StatusReady:
        m_act.stopPoll(LinkActions::Poll::Fast);
        m_act.stopPoll(LinkActions::Poll::Idle);
        if (m_lightSent)
            break;
        m_lightSent = true;
        ask(environmentCommand(state));
        if (state != S::LightCustom)
            m_act.connectCustomLight();
        break;
    default:
        break;
    }
}

void LinkMachine::onEnvironmentLight(const QString &reply)
{
    if (pp::isStatusReply(reply)) {
        onEnvironmentStatus(reply);
        return;
    }
    const LinkState state = m_f.state;
    if (m_f.ok) {
        m_act.stopPoll(LinkActions::Poll::Fast);
        qCDebug(lcPrinter) << "Open light ok";
        enter(S::LightConfirmed);
        m_f.ok = false;
        m_act.enableCustomLight();
        m_act.enableScanControls();
        // Only when nothing took the state meanwhile: a SCAN or a light
        // pressed during the pause waits for its own reply, and the idle
        // poll must not run during a capture.
        pauseThen(5000, [this]() {
            enter(S::Idle);
            m_act.startPoll(LinkActions::Poll::Idle);
        });
        return;
    }
    if (!m_f.error)
        return;
    m_act.stopPoll(LinkActions::Poll::Fast);
    qCDebug(lcPrinter) << "ERROR: emit open light FW error";
    ++m_f.failCount;
    m_f.error = false;
    if (m_f.failCount < LightRetryLimit) {
        // Another light or a new session that takes over during the pause
        // decides by its own reply.
        pauseThen(5000, [this, state]() { ask(environmentCommand(state)); });
    } else {
        qCDebug(lcPrinter) << "fwFailCount > = 5";
        m_act.showMessage(MsgCameraLightFwError);
    }
    m_act.enableCustomLight();
}

void LinkMachine::timerEnded(LinkActions::Timer timer)
{
    if (timer == LinkActions::Timer::Reply) {
        askAgain();
        return;
    }
    if (!m_afterPause)
        return;
    const Step step = std::move(m_afterPause);
    m_afterPause = nullptr;
    if (m_f.state == m_pausedIn)
        step();
}

void LinkMachine::enter(LinkState state)
{
    cancelPause();
    m_f.state = state;
}

void LinkMachine::pauseThen(int ms, Step step)
{
    m_afterPause = std::move(step);
    m_pausedIn = m_f.state;
    m_act.startTimer(LinkActions::Timer::Pause, ms);
}

void LinkMachine::cancelPause()
{
    if (!m_afterPause)
        return;
    m_afterPause = nullptr;
    m_act.stopTimer(LinkActions::Timer::Pause);
}

void LinkMachine::ask(const QString &command)
{
    m_asked = command;
    m_asks = 1;
    m_act.send(command);
    m_act.startTimer(LinkActions::Timer::Reply, ReplyTimeoutMs);
}

void LinkMachine::answered()
{
    if (m_asked.isEmpty())
        return;
    m_asked.clear();
    m_asks = 0;
    m_act.stopTimer(LinkActions::Timer::Reply);
}

void LinkMachine::askAgain()
{
    if (m_asked.isEmpty())
        return;
    if (m_asks >= askLimit()) {
        giveUp();
        return;
    }
    ++m_asks;
    qCDebug(lcPrinter).noquote() << "no answer to" << m_asked << "- asked again," << m_asks << "of" << askLimit();
    m_act.send(m_asked);
    m_act.startTimer(LinkActions::Timer::Reply, ReplyTimeoutMs);
}

int LinkMachine::askLimit() const
{
    return m_f.state == S::TurntableSent && m_asked == m_turntableCommand ? TurntableRetryLimit : LightRetryLimit;
}

void LinkMachine::giveUp()
{
    qCWarning(lcPrinter).noquote() << "the printer does not answer" << m_asked << "after" << m_asks
                                   << "times; the link gives up";
    answered();
    enter(S::NoLink);
    m_act.stopPoll(LinkActions::Poll::Fast);
    m_act.stopPoll(LinkActions::Poll::Idle);
    m_act.closeWarning(LinkActions::Warning::ScanModule);
    m_act.printerSilent();
}

bool LinkMachine::logReply(const QString &reply)
{
    // A printer that floods the line must not flood the log as well: every
    // line of a reply beyond the budget is left out, and the count of those
    // replies is told once a second.
    if (!m_logWindow.isValid() || m_logWindow.elapsed() >= 1000) {
        if (m_unlogged > 0)
            qCDebug(lcPrinter) << "printer link:" << m_unlogged << "more replies not logged";
        m_logWindow.start();
        m_loggedInWindow = 0;
        m_unlogged = 0;
    }
    if (m_loggedInWindow >= LoggedRepliesPerSecond) {
        ++m_unlogged;
        return false;
    }
    ++m_loggedInWindow;
    // Quoted, so that control bytes in a garbled reply show as escapes.
    qCDebug(lcPrinter) << "data = " << reply.left(200);
    qCDebug(lcPrinter) << "flag_FWindex = " << qint32(m_f.state);
    qCDebug(lcPrinter) << "flag_FWok = " << (m_f.ok ? "true" : "false");
    return true;
}
