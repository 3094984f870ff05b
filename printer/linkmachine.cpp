#include "printer/linkmachine.h"

#include "app/constants.h"
#include "app/logging.h"
#include "app/messages.h"
#include "printer/printerprotocol.h"

namespace pp = printerprotocol;
namespace ls = linkstate;

namespace {

// What each light state sends, logs, steps back to on an error, and says
// after the last retry.
struct Light {
    const QString &command;
    const char *okLog;
    const char *errorLog;
    qint32 stepBack;
    const QString &message;
};

Light lightOf(qint32 state)
{
    switch (state) {
    case ls::UpLight:
        return {CmdUpLightOn, "emit open up light FW OK", "ERROR: emit open up light FW error", ls::CalibrationAsked,
                MsgUpLightFwError};
    case ls::BackgroundLight:
        return {CmdBackgroundLightOn, "emit open background light FW OK", "ERROR: emit open background light FW error",
                ls::UpLight, MsgBackgroundLightFwError};
    default:
        return {CmdCameraLightOn, "emit open camera light FW OK", "ERROR: emit open camera light FW error",
                ls::BackgroundLight, MsgCameraLightFwError};
    }
}

}

LinkMachine::LinkMachine(LinkFields fields, LinkActions &actions) : m_f(fields), m_act(actions) {}

void LinkMachine::startSession()
{
    qCDebug(lcPrinter) << "Home and open LED";
    m_f.modeSent = false;
    m_f.calibrationRead = false;
    m_calibrationAsked = false;
    m_f.state = ls::AwaitReady;
    m_act.send(CmdQueryStatus);
}

void LinkMachine::requestLight(qint32 state)
{
    m_f.state = state;
    m_f.ok = false;
    m_f.error = false;
    m_lightSent = false;
    m_act.send(CmdQueryStatus);
}

void LinkMachine::handle(const QByteArray &bytes)
{
    const QString reply = pp::decodeReply(bytes);
    pp::updateReplyFlags(reply, m_f.ok, m_f.error);
    logReply(reply);

    if (isStrayStatus(reply)) {
        qCDebug(lcPrinter) << "a status reply while another answer is awaited: dropped";
        return;
    }

    switch (m_f.state) {
    case ls::AwaitReady:
    case ls::AwaitReadyForLights:
    case ls::Idle:
        onStatus(reply);
        break;
    case ls::InkAsked:
        onInk(reply);
        break;
    case ls::FirmwareAsked:
        onFirmware(reply);
        break;
    case ls::SerialAsked:
        onSerialNumber(reply);
        break;
    case ls::CalibrationAsked:
        onCalibration(reply);
        break;
    case ls::ModeSent:
        onModeCommand();
        break;
    case ls::UpLight:
    case ls::BackgroundLight:
    case ls::CameraLight:
        onLight(reply);
        break;
    case ls::TurntableSent:
        onTurntable();
        break;
    case ls::CalibrationAwaitReady:
        onCalibrationStatus(reply);
        break;
    case ls::CalibrationLight:
        onCalibrationLight();
        break;
    case ls::LightAuto:
    case ls::LightDark:
    case ls::LightNormal:
    case ls::LightBright:
    case ls::LightCustom:
        onEnvironmentLight(reply);
        break;
    default:
        break;
    }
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
    case ls::InkAsked:
    case ls::FirmwareAsked:
    case ls::SerialAsked:
        return true;
    case ls::CalibrationAsked:
        return m_calibrationAsked && !m_f.calibrationRead;
    default:
        return false;
    }
}

void LinkMachine::onStatus(const QString &reply)
{
    if (!pp::isStatusReply(reply))
        return;
    const qint32 state = m_f.state;
    m_f.machineCode = pp::statusCode(reply);
    qCDebug(lcPrinter) << "machine code = " << m_f.machineCode;

    switch (m_f.machineCode) {
    case pp::StatusHome:
        qCDebug(lcPrinter) << "Home";
        m_f.ok = false;
        m_f.error = false;
        m_f.homeSeen = true;
        if (state == ls::Idle) {
            m_act.stopPoll(LinkActions::Poll::Idle);
            m_act.backToStartLook();
        }
        // The printer is told after the pause; a status that comes meanwhile
        // is still read here.
        if (!m_act.pause(2000))
            return;
        if (!m_f.modeSent) {
            m_f.state = ls::ModeSent;
            m_act.send(CmdModeScanner);
            m_f.modeSent = true;
        }
        break;
    case pp::StatusBusy:
    case pp::StatusBusyToo:
        // The install message goes once the user has pressed PROCEED on the
        // printer's panel and it reports busy.
        if (m_act.messageShown() && m_f.homeSeen) {
            qCDebug(lcPrinter) << "errordialog is opening !!!";
            m_f.homeSeen = false;
            m_act.closeMessage();
        }
        break;
    case pp::StatusNoScanModule:
        m_act.stopPoll(LinkActions::Poll::Idle);
        qCDebug(lcPrinter) << "No scan module";
        m_f.ok = false;
        m_f.error = false;
        m_act.startPoll(LinkActions::Poll::Fast);
        m_act.showWarning(LinkActions::Warning::ScanModule);
        break;
    case pp::StatusReady:
        m_act.stopPoll(LinkActions::Poll::Fast);
        if (state == ls::AwaitReadyForLights) {
            m_f.state = ls::UpLight;
            m_f.ok = false;
            m_f.error = false;
            if (!m_act.pause(3000))
                return;
            m_act.send(CmdUpLightOn);
        } else if (state == ls::AwaitReady) {
            m_f.state = ls::InkAsked;
            m_f.ok = false;
            m_f.error = false;
            if (!m_act.pause(2000))
                return;
            m_act.send(CmdQueryInk);
        }
        m_act.closeWarning(LinkActions::Warning::ScanModule);
        break;
    default:
        break;
    }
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
    m_f.state = ls::FirmwareAsked;
    m_f.ok = false;
    m_f.error = false;
    if (!m_act.pause(2000))
        return;
    m_act.send(CmdQueryFirmware);
}

void LinkMachine::onFirmware(const QString &reply)
{
    pp::taggedValue(reply, QStringLiteral("v:"), &m_f.firmwareVersion);
    qCDebug(lcPrinter) << "FW version = " << m_f.firmwareVersion;
    qCDebug(lcPrinter) << "SW version = " << SoftwareVersionFull;
    m_f.state = ls::SerialAsked;
    if (!m_act.pause(2000))
        return;
    m_act.send(CmdQuerySerial);
}

void LinkMachine::onSerialNumber(const QString &reply)
{
    m_act.scheduleScanTips(1000);
    pp::taggedValue(reply, QStringLiteral("i:"), &m_f.serialNumber);
    qCDebug(lcPrinter) << "DeviceSerialNum = " << m_f.serialNumber;
    m_f.state = ls::CalibrationAsked;
    if (!m_act.pause(2000))
        return;
    m_calibrationAsked = true;
    m_act.send(CmdReadCalibration);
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
    m_f.state = ls::AwaitReadyForLights;
    m_f.modeSent = false;
    m_act.send(CmdQueryStatus);
}

void LinkMachine::onModeCommand()
{
    m_act.stopPoll(LinkActions::Poll::Idle);
    m_act.showMessage(MsgInstallScanModule);
    m_f.state = ls::AwaitReady;
    m_act.startPoll(LinkActions::Poll::Fast);
}

void LinkMachine::onLight(const QString &reply)
{
    const Light light = lightOf(m_f.state);
    if (m_f.ok) {
        qCDebug(lcPrinter) << light.okLog;
        if (m_f.state == ls::CameraLight) {
            m_f.state = ls::CamerasOpening;
            m_act.startCameras();
            return;
        }
        const qint32 next = m_f.state + 1;
        m_f.state = next;
        m_f.ok = false;
        // A retry's status reply stands for the acknowledgement but does not
        // clear the count; only the light's own "ok" does.
        if (pp::isAcknowledgement(reply))
            m_f.failCount = 0;
        if (!m_act.pause(3000))
            return;
        m_act.send(lightOf(next).command);
        return;
    }
    if (!m_f.error)
        return;
    if (m_f.state == ls::BackgroundLight)
        m_act.stopPoll(LinkActions::Poll::Fast);
    qCDebug(lcPrinter) << light.errorLog;
    // One state back, with the acknowledgement flag set: the status reply to
    // the query below counts as that state's acknowledgement and sends this
    // light again.
    m_f.state = light.stepBack;
    m_f.ok = true;
    m_f.error = false;
    ++m_f.failCount;
    if (m_f.failCount < LightRetryLimit) {
        if (!m_act.pause(5000))
            return;
        m_act.send(CmdQueryStatus);
        return;
    }
    qCDebug(lcPrinter) << "fwFailCount > = 5";
    m_act.showMessage(light.message);
}

void LinkMachine::onTurntable()
{
    if (m_f.ok) {
        m_act.startCapture();
        m_f.state = ls::Capturing;
        m_f.ok = false;
        m_f.error = false;
        m_f.failCount = 0;
        return;
    }
    if (!m_f.error)
        return;
    qCDebug(lcPrinter) << "ERROR: emit turntable FW error";
    m_f.ok = false;
    m_f.error = false;
    ++m_f.failCount;
    if (m_f.failCount < TurntableRetryLimit) {
        if (!m_act.pause(5000))
            return;
        // A late acknowledgement started the capture meanwhile, or a new
        // session began: the turntable must not be started (again).
        if (m_f.state != ls::TurntableSent)
            return;
        m_act.startTurnTable();
        return;
    }
    qCDebug(lcPrinter) << "fwFailCount > = 3";
    m_act.showMessage(MsgTurnTableFwError);
}

void LinkMachine::onCalibrationStatus(const QString &reply)
{
    if (!pp::isStatusReply(reply))
        return;
    m_f.machineCode = pp::statusCode(reply);
    qCDebug(lcPrinter) << "machine code = " << m_f.machineCode;
    if (m_f.machineCode != pp::StatusReady)
        return;
    m_act.stopPoll(LinkActions::Poll::Fast);
    m_f.state = ls::CalibrationLight;
    m_f.ok = false;
    m_f.error = false;
    if (!m_act.pause(2000))
        return;
    if (m_f.state != ls::CalibrationLight)
        return;
    m_act.send(CmdCalibrationLightOn);
}

void LinkMachine::onCalibrationLight()
{
    if (m_f.ok) {
        qCDebug(lcPrinter) << "emit open calibration camera light FW OK";
        m_f.state = ls::CamerasOpening;
        m_act.runCalibration();
        return;
    }
    if (!m_f.error)
        return;
    qCDebug(lcPrinter) << "ERROR: emit open calibration camera light FW error";
    // Back to waiting for a ready status, whose reply sends the light again.
    m_f.state = ls::CalibrationAwaitReady;
    m_f.ok = true;
    m_f.error = false;
    ++m_f.failCount;
    if (m_f.failCount < LightRetryLimit) {
        if (!m_act.pause(5000))
            return;
        if (m_f.state != ls::CalibrationAwaitReady)
            return;
        m_act.send(CmdQueryStatus);
        return;
    }
    qCDebug(lcPrinter) << "fwFailCount > = 5";
    m_act.showMessage(MsgCameraLightFwError);
}

QString LinkMachine::environmentCommand(qint32 state) const
{
    switch (state) {
    case ls::LightAuto:
        return CmdLightAuto;
    case ls::LightDark:
        return CmdLightDark;
    case ls::LightNormal:
        return CmdLightNormal;
    case ls::LightBright:
        return CmdLightBright;
    default:
        return m_f.customLight;
    }
}

void LinkMachine::onEnvironmentStatus(const QString &reply)
{
    const qint32 state = m_f.state;
    m_f.machineCode = pp::statusCode(reply);
    qCDebug(lcPrinter) << "machine code = " << m_f.machineCode;
    switch (m_f.machineCode) {
    case pp::StatusBusy:
    case pp::StatusBusyToo:
        // Asked again every two seconds until the printer is ready.
        m_act.stopPoll(LinkActions::Poll::Idle);
        m_act.startPoll(LinkActions::Poll::Fast);
        break;
    case pp::StatusHome:
        qCDebug(lcPrinter) << "Home 1";
        m_f.ok = false;
        m_f.error = false;
        m_f.homeSeen = true;
        if (!m_act.pause(2000))
            return;
        if (m_f.state != state)
            return;
        if (!m_f.modeSent) {
            m_f.state = ls::ModeSent;
            m_act.send(CmdModeScanner);
            m_f.modeSent = true;
        }
        break;
    case pp::StatusReady:
        m_act.stopPoll(LinkActions::Poll::Fast);
        m_act.stopPoll(LinkActions::Poll::Idle);
        if (m_lightSent)
            break;
        m_lightSent = true;
        m_act.send(environmentCommand(state));
        if (state != ls::LightCustom)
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
    const qint32 state = m_f.state;
    if (m_f.ok) {
        m_act.stopPoll(LinkActions::Poll::Fast);
        qCDebug(lcPrinter) << "Open light ok";
        m_f.state = ls::LightConfirmed;
        m_f.ok = false;
        m_act.enableCustomLight();
        m_act.enableScanControls();
        if (!m_act.pause(5000))
            return;
        // Only when nothing took the state meanwhile: a SCAN or a light
        // pressed during the pause waits for its own reply, and the idle
        // poll must not run during a capture.
        if (m_f.state != ls::LightConfirmed)
            return;
        m_f.state = ls::Idle;
        m_act.startPoll(LinkActions::Poll::Idle);
        return;
    }
    if (!m_f.error)
        return;
    m_act.stopPoll(LinkActions::Poll::Fast);
    qCDebug(lcPrinter) << "ERROR: emit open light FW error";
    ++m_f.failCount;
    m_f.error = false;
    if (m_f.failCount < LightRetryLimit) {
        if (!m_act.pause(5000))
            return;
        // Another light or a new session took over during the pause; its
        // own reply decides.
        if (m_f.state != state)
            return;
        m_act.send(environmentCommand(state));
    } else {
        qCDebug(lcPrinter) << "fwFailCount > = 5";
        m_act.showMessage(MsgCameraLightFwError);
    }
    m_act.enableCustomLight();
}

void LinkMachine::logReply(const QString &reply)
{
    // A printer that floods the line must not flood the log as well.
    if (!m_logWindow.isValid() || m_logWindow.elapsed() >= 1000) {
        if (m_unlogged > 0)
            qCDebug(lcPrinter) << "printer link:" << m_unlogged << "more replies not logged";
        m_logWindow.start();
        m_loggedInWindow = 0;
        m_unlogged = 0;
    }
    if (m_loggedInWindow >= LoggedRepliesPerSecond) {
        ++m_unlogged;
        return;
    }
    ++m_loggedInWindow;
    // Quoted, so that control bytes in a garbled reply show as escapes.
    qCDebug(lcPrinter) << "data = " << reply.left(200);
    qCDebug(lcPrinter) << "flag_FWindex = " << m_f.state;
    qCDebug(lcPrinter) << "flag_FWok = " << (m_f.ok ? "true" : "false");
}
