#pragma once
// Picture controls of the cameras (focus, exposure mode, brightness, contrast,
// saturation, white balance, hue, sharpness, gamma, gain). A camera is
// selected by its unique id (CameraDeviceInfo::uniqueId); each setter then
// acts on it until the next selection. Nobody reads results back: a control
// the camera refuses is logged and skipped. One thread at a time.
#include "capture/cameradevice.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum class CameraControl {
    AutoExposureMode,  // UVC mode bits: 1 manual, 2 auto, 4 shutter priority, 8 aperture priority
    Brightness,
    Contrast,
    Saturation,
    WhiteBalance,      // white-balance temperature
    Hue,
    Sharpness,
    Gamma,
    Gain,
    AutoFocus,         // 0 off, 1 on
    Focus,             // absolute focus position
};

// "brightness", "auto-exposure-mode", ...: the names in log lines.
QString cameraControlName(CameraControl control);

class CameraControls
{
public:
    virtual ~CameraControls() = default;
    // Selects the camera with this unique id; false (and no camera selected)
    // when no device has it.
    virtual bool initCameraControl(const QString &uniqueId) = 0;
    // Sets one control of the selected camera, brought into the range the
    // camera reports; false when there is no selected camera or it refuses.
    virtual bool set(CameraControl control, long value) = 0;

    // The setters under the names the scan and calibration code call.
    bool setAutoExposureModeC(int mode) { return set(CameraControl::AutoExposureMode, mode); }
    bool setBrightC(long v) { return set(CameraControl::Brightness, v); }
    bool setContrastC(long v) { return set(CameraControl::Contrast, v); }
    bool setSaturationC(long v) { return set(CameraControl::Saturation, v); }
    bool setWhiteBalanceC(long v) { return set(CameraControl::WhiteBalance, v); }
    bool setHueC(long v) { return set(CameraControl::Hue, v); }
    bool setSharpnessC(long v) { return set(CameraControl::Sharpness, v); }
    bool setGammaC(long v) { return set(CameraControl::Gamma, v); }
    bool setGainC(long v) { return set(CameraControl::Gain, v); }
    bool setAutoFocusC(bool on) { return set(CameraControl::AutoFocus, on ? 1 : 0); }
    bool setFocusC(long v) { return set(CameraControl::Focus, v); }
};

// What VIDIOC_QUERYCTRL reports of one control.
struct V4l2ControlInfo {
    quint32 type = 0;  // V4L2_CTRL_TYPE_*
    qint32 minimum = 0;
    qint32 maximum = 0;
    qint32 step = 1;
    qint32 defaultValue = 0;
    quint32 flags = 0;  // V4L2_CTRL_FLAG_*
};

// The control ioctls on one open video node: the seam below the V4L2 controls.
class V4l2ControlDevice
{
public:
    virtual ~V4l2ControlDevice() = default;
    // VIDIOC_QUERYCTRL; nullopt when the device has no such control.
    virtual std::optional<V4l2ControlInfo> query(quint32 id) = 0;
    // VIDIOC_QUERYMENU: whether a menu control offers this entry.
    virtual bool hasMenuEntry(quint32 id, qint32 index) = 0;
    // VIDIOC_S_CTRL; 0 or the errno of the refusal.
    virtual int set(quint32 id, qint32 value) = 0;
};

// Opens a video node for its controls; nullptr when it cannot be opened.
using V4l2ControlOpener = std::function<std::unique_ptr<V4l2ControlDevice>(const QString &node)>;
std::unique_ptr<V4l2ControlDevice> openV4l2ControlDevice(const QString &node);

// The V4L2 control id of a control (V4L2_CID_*).
quint32 v4l2ControlId(CameraControl control);

// The value brought into what the control reports: integers clamped to the
// range and rounded to the step, booleans to 0 or 1, menu entries clamped to
// the range. nullopt, with the reason in *why, when the control cannot take
// a value at all (disabled or read-only).
std::optional<qint32> fitToControl(const V4l2ControlInfo &info, long value, QString *why);

// Controls of the Linux video devices: the unique id is looked up in the
// device list and its node opened; each set queries the control's range and
// sets the fitted value.
class V4l2CameraControls : public CameraControls
{
public:
    explicit V4l2CameraControls(std::function<QList<CameraDeviceInfo>()> devices,
                                V4l2ControlOpener opener = openV4l2ControlDevice);
    bool initCameraControl(const QString &uniqueId) override;
    bool set(CameraControl control, long value) override;

private:
    std::function<QList<CameraDeviceInfo>()> m_devices;
    V4l2ControlOpener m_opener;
    std::unique_ptr<V4l2ControlDevice> m_device;
    QString m_selected;
};

// Controls that only record: each accepted set appends a line
// "uniqueId control value" to a log file (the picture-folder cameras' controls).
class RecordingCameraControls : public CameraControls
{
public:
    RecordingCameraControls(std::function<QList<CameraDeviceInfo>()> devices, QString logFile);
    bool initCameraControl(const QString &uniqueId) override;
    bool set(CameraControl control, long value) override;

private:
    std::function<QList<CameraDeviceInfo>()> m_devices;
    QString m_logFile;
    QString m_selected;
};
