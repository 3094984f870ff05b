/*
 * Applies picture settings to a selected camera, either through V4L2 ioctls on its video node or
 * by appending them to a log file. Both kinds need a successful initCameraControl() first, which
 * looks the id up in a freshly fetched device list; until then set() refuses. On the V4L2 path a
 * value is translated if it is an exposure mode, fitted to what the driver reports, checked
 * against the menu if there is one, and only then written. A refusal at any stage is logged and
 * returned as false.
 */
#include "capture/cameracontrol.h"

#include "app/logging.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Gives 0 on success and the errno otherwise, so callers need not read errno themselves. A call
// interrupted by a signal is repeated and never shows up as a refusal.
int retryIoctl(int fd, unsigned long request, void *arg)
{
    int r;
    do {
        r = ::ioctl(fd, request, arg);
    } while (r == -1 && errno == EINTR);
    return r == -1 ? errno : 0;
}

// Owns the descriptor it is given and closes it on destruction, so the node stays open exactly as
// long as the camera is selected.
class FileV4l2ControlDevice : public V4l2ControlDevice
{
public:
    explicit FileV4l2ControlDevice(int fd) : m_fd(fd) {}
    ~FileV4l2ControlDevice() override { ::close(m_fd); }

    std::optional<V4l2ControlInfo> query(quint32 id) override
    {
        v4l2_queryctrl q;
        // V4L2 wants the reserved fields of this structure zeroed, and the driver reads the id
        // from the same structure it fills in.
        std::memset(&q, 0, sizeof q);
        q.id = id;
        if (retryIoctl(m_fd, VIDIOC_QUERYCTRL, &q) != 0)
            return std::nullopt;
        V4l2ControlInfo info;
        info.type = q.type;
        info.minimum = q.minimum;
        info.maximum = q.maximum;
        info.step = q.step;
        info.defaultValue = q.default_value;
        info.flags = q.flags;
        return info;
    }

    bool hasMenuEntry(quint32 id, qint32 index) override
    {
        v4l2_querymenu m;
        std::memset(&m, 0, sizeof m);
        m.id = id;
        m.index = quint32(index);
        // A menu may have gaps between its minimum and maximum; the driver answers an index in a
        // gap with an error, which gives false here.
        return retryIoctl(m_fd, VIDIOC_QUERYMENU, &m) == 0;
    }

    int set(quint32 id, qint32 value) override
    {
        v4l2_control c;
        std::memset(&c, 0, sizeof c);
        c.id = id;
        c.value = value;
        return retryIoctl(m_fd, VIDIOC_S_CTRL, &c);
    }

private:
    int m_fd;
};

// The UVC auto-exposure mode bits as the V4L2 menu entry.
std::optional<qint32> exposureMenuEntry(long uvcMode)
{
    // The modes are single bits while V4L2 numbers its entries 0 to 3: mode 8 becomes entry 3,
    // mode 2 becomes entry 0. Zero and combined bits such as 3 match no case and are rejected.
    switch (uvcMode) {
    case 1:
        return V4L2_EXPOSURE_MANUAL;
    case 2:
        return V4L2_EXPOSURE_AUTO;
    case 4:
        return V4L2_EXPOSURE_SHUTTER_PRIORITY;
    case 8:
        return V4L2_EXPOSURE_APERTURE_PRIORITY;
    default:
        return std::nullopt;
    }
}

}

QString cameraControlName(CameraControl control)
{
    switch (control) {
    case CameraControl::AutoExposureMode:
        return QStringLiteral("auto-exposure-mode");
    case CameraControl::Brightness:
        return QStringLiteral("brightness");
    case CameraControl::Contrast:
        return QStringLiteral("contrast");
    case CameraControl::Saturation:
        return QStringLiteral("saturation");
    case CameraControl::WhiteBalance:
        return QStringLiteral("white-balance");
    case CameraControl::Hue:
        return QStringLiteral("hue");
    case CameraControl::Sharpness:
        return QStringLiteral("sharpness");
    case CameraControl::Gamma:
        return QStringLiteral("gamma");
    case CameraControl::Gain:
        return QStringLiteral("gain");
    case CameraControl::AutoFocus:
        return QStringLiteral("auto-focus");
    case CameraControl::Focus:
        return QStringLiteral("focus");
    }
    return QString();
}

std::unique_ptr<V4l2ControlDevice> openV4l2ControlDevice(const QString &node)
{
    // O_CLOEXEC keeps the descriptor from leaking into programs started later, where it would hold
    // the camera's node open.
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(lcCamera).noquote() << "camera controls: cannot open" << node << std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FileV4l2ControlDevice>(fd);
}

quint32 v4l2ControlId(CameraControl control)
{
    switch (control) {
    case CameraControl::AutoExposureMode:
        return V4L2_CID_EXPOSURE_AUTO;
    case CameraControl::Brightness:
        return V4L2_CID_BRIGHTNESS;
    case CameraControl::Contrast:
        return V4L2_CID_CONTRAST;
    case CameraControl::Saturation:
        return V4L2_CID_SATURATION;
    case CameraControl::WhiteBalance:
        return V4L2_CID_WHITE_BALANCE_TEMPERATURE;
    case CameraControl::Hue:
        return V4L2_CID_HUE;
    case CameraControl::Sharpness:
        return V4L2_CID_SHARPNESS;
    case CameraControl::Gamma:
        return V4L2_CID_GAMMA;
    case CameraControl::Gain:
        return V4L2_CID_GAIN;
    case CameraControl::AutoFocus:
        return V4L2_CID_FOCUS_AUTO;
    case CameraControl::Focus:
        return V4L2_CID_FOCUS_ABSOLUTE;
    }
    return 0;
}

// The flags are tested before the value is looked at, so a disabled or read-only control is
// refused whatever is asked of it. *why is written only on refusal.
std::optional<qint32> fitToControl(const V4l2ControlInfo &info, long value, QString *why)
{
    if (info.flags & V4L2_CTRL_FLAG_DISABLED) {
        *why = QStringLiteral("not supported by the camera");
        return std::nullopt;
    }
    if (info.flags & V4L2_CTRL_FLAG_READ_ONLY) {
        *why = QStringLiteral("read-only");
        return std::nullopt;
    }
    if (info.type == V4L2_CTRL_TYPE_BOOLEAN)
        return value != 0 ? 1 : 0;
    const long low = info.minimum;
    // Should a driver report a maximum below the minimum, the range shrinks to the minimum alone.
    const long high = std::max(info.maximum, info.minimum);
    long v = std::min(std::max(value, low), high);
    if (info.type == V4L2_CTRL_TYPE_INTEGER && info.step > 1) {
        const long step = info.step;
        // Steps count from the minimum, not from zero, and halves round up for even steps. With
        // minimum 2 and step 5, 9 gives 2 + (7 + 2) / 5 * 5 = 7, and 10 gives 12.
        v = low + (v - low + step / 2) / step * step;
        // Rounding up can pass a maximum that is not on a step: in 0..255 with step 10, 255
        // becomes 260 and is taken back to 250. One step is enough, because the value was clamped
        // before rounding.
        if (v > high)
            v -= step;
    }
    return qint32(v);
}

// The device function is only stored here and is called at each selection, so a camera plugged in
// later can still be found.
V4l2CameraControls::V4l2CameraControls(std::function<QList<CameraDeviceInfo>()> devices, V4l2ControlOpener opener)
    : m_devices(std::move(devices)), m_opener(std::move(opener))
{
}

bool V4l2CameraControls::initCameraControl(const QString &uniqueId)
{
    // The old selection is dropped before the search, which closes its node; a failed selection
    // therefore leaves no camera selected rather than the previous one.
    m_device.reset();
    m_selected.clear();
    const QList<CameraDeviceInfo> list = m_devices();
    for (const CameraDeviceInfo &d : list) {
        // An empty id never matches, even if a listed device has an empty id itself.
        if (d.uniqueId != uniqueId || uniqueId.isEmpty())
            continue;
        // The first device with the id decides: if its node cannot be opened, the search ends
        // without trying later entries.
        m_device = m_opener(d.location);
        if (!m_device)
            return false;
        m_selected = uniqueId;
        return true;
    }
    qCWarning(lcCamera).noquote() << "camera controls: no camera with unique id" << uniqueId;
    return false;
}

bool V4l2CameraControls::set(CameraControl control, long value)
{
    const QString name = cameraControlName(control);
    if (!m_device) {
        qCWarning(lcCamera).noquote() << "camera controls:" << name << "refused: no camera selected";
        return false;
    }
    long wanted = value;
    // Translation has to come before fitting, since the reported range counts menu entries.
    // Untranslated, mode 8 would be clamped to the highest entry instead of being looked up.
    if (control == CameraControl::AutoExposureMode) {
        const std::optional<qint32> entry = exposureMenuEntry(value);
        if (!entry) {
            qCWarning(lcCamera).noquote() << "camera controls:" << name << value << "refused: no such mode";
            return false;
        }
        wanted = *entry;
    }
    const quint32 id = v4l2ControlId(control);
    const std::optional<V4l2ControlInfo> info = m_device->query(id);
    if (!info) {
        qCWarning(lcCamera).noquote() << "camera controls:" << m_selected << name << "refused: the camera has no such control";
        return false;
    }
    QString why;
    const std::optional<qint32> fitted = fitToControl(*info, wanted, &why);
    if (!fitted) {
        qCWarning(lcCamera).noquote() << "camera controls:" << m_selected << name << "refused:" << why;
        return false;
    }
    // Being within the range is not enough for a menu. If a camera offers only entries 1 and 3 of
    // 0..3, mode 2 becomes entry 0, passes the fitting and is refused here.
    if (info->type == V4L2_CTRL_TYPE_MENU && !m_device->hasMenuEntry(id, *fitted)) {
        qCWarning(lcCamera).noquote() << "camera controls:" << m_selected << name << *fitted << "refused: not offered";
        return false;
    }
    // An adjusted value still counts as success; the caller learns of the change only from this
    // debug line.
    if (*fitted != wanted)
        qCDebug(lcCamera).noquote() << "camera controls:" << name << wanted << "brought to" << *fitted << "in" << info->minimum
                          << ".." << info->maximum;
    const int error = m_device->set(id, *fitted);
    if (error != 0) {
        qCWarning(lcCamera).noquote() << "camera controls:" << m_selected << name << *fitted << "refused:" << std::strerror(error);
        return false;
    }
    return true;
}

RecordingCameraControls::RecordingCameraControls(std::function<QList<CameraDeviceInfo>()> devices, QString logFile)
    : m_devices(std::move(devices)), m_logFile(std::move(logFile))
{
}

// Selection only checks that the id is listed. No node is opened, so a device that cannot be
// opened can still be selected.
bool RecordingCameraControls::initCameraControl(const QString &uniqueId)
{
    m_selected.clear();
    const QList<CameraDeviceInfo> list = m_devices();
    for (const CameraDeviceInfo &d : list) {
        if (!uniqueId.isEmpty() && d.uniqueId == uniqueId) {
            m_selected = uniqueId;
            return true;
        }
    }
    qCWarning(lcCamera).noquote() << "camera controls: no camera with unique id" << uniqueId;
    return false;
}

bool RecordingCameraControls::set(CameraControl control, long value)
{
    // The id doubles as the selected flag, which works because an empty id is never accepted.
    if (m_selected.isEmpty()) {
        qCWarning(lcCamera).noquote() << "camera controls:" << cameraControlName(control) << "refused: no camera selected";
        return false;
    }
    QFile log(m_logFile);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcCamera).noquote() << "camera controls: cannot write" << m_logFile;
        return false;
    }
    // The value is written as passed in, neither translated nor fitted: exposure mode 8 is
    // recorded as 8, where the V4L2 controls would send entry 3.
    log.write(QStringLiteral("%1 %2 %3\n").arg(m_selected, cameraControlName(control)).arg(value).toUtf8());
    return true;
}
