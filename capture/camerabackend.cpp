#include "capture/camerabackend.h"

#include "app/logging.h"
#include "capture/cameracontrol.h"
#include "capture/cameradiscovery.h"
#include "capture/turntablemotion.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <opencv2/videoio.hpp>

#include <algorithm>
#include <cmath>

namespace {

std::shared_ptr<CameraBackend> &currentBackend()
{
    // Never destroyed: a camera thread may still use the backend while the
    // program ends.
    static auto *const backend = new std::shared_ptr<CameraBackend>;
    return *backend;
}

// A sysfs attribute; empty when missing or unreadable.
QString readAttribute(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.read(4096)).trimmed();
}

// sysfs gives hexadecimal ids; the camera layer speaks decimal texts.
QString decimalId(const QString &text, int base)
{
    const std::optional<quint16> id = usbIdFromText(text, base);
    return id ? QString::number(*id) : QString();
}

// The USB device a video node belongs to: the nearest folder above the
// node's device that carries USB ids; empty when there is none.
QString usbDeviceOf(const QString &devicePath)
{
    QDir dir(devicePath);
    for (int depth = 0; depth < 8 && !dir.isRoot(); ++depth) {
        if (QFileInfo(dir.filePath(QStringLiteral("idVendor"))).isFile())
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return QString();
}

// Where the camera is plugged in, in the form of udev's by-path names:
// "pci-0000:00:14.0-usb-0:2:1.0-video-index0".
QString byPathId(const QString &devicePath, const QString &index)
{
    static const QRegularExpression usbInterface(QStringLiteral("^\\d+-([\\d.]+(:\\d+\\.\\d+)?)$"));
    static const QRegularExpression pciAddress(
        QStringLiteral("^[0-9a-fA-F]{4}:[0-9a-fA-F]{2}:[0-9a-fA-F]{2}\\.[0-9a-fA-F]$"));
    QStringList parts;
    QString usbPart;
    QDir dir(devicePath);
    for (int depth = 0; depth < 12 && !dir.isRoot(); ++depth) {
        const QString name = dir.dirName();
        const auto usb = usbInterface.match(name);
        if (usbPart.isEmpty() && usb.hasMatch())
            usbPart = QStringLiteral("usb-0:") + usb.captured(1);
        if (pciAddress.match(name).hasMatch()) {
            parts << QStringLiteral("pci-") + name;
            break;
        }
        QDir parent(dir);
        if (!parent.cdUp())
            break;
        if (parent.dirName() == QLatin1String("platform")) {
            parts << QStringLiteral("platform-") + name;
            break;
        }
        dir = parent;
    }
    if (!usbPart.isEmpty())
        parts << usbPart;
    if (parts.isEmpty())
        parts << QFileInfo(devicePath).fileName();
    return parts.join(QLatin1Char('-')) + QStringLiteral("-video-index") + (index.isEmpty() ? QStringLiteral("0") : index);
}

class OpenCvCapture : public CameraCapture
{
public:
    explicit OpenCvCapture(std::unique_ptr<cv::VideoCapture> capture) : m_capture(std::move(capture)) {}
    cv::Mat grabFrame() override
    {
        m_frameTime.reset();
        cv::Mat frame;
        if (!m_capture->read(frame))
            return cv::Mat();
        // The V4L2 buffer's timestamp, taken on the monotonic clock when the
        // frame was captured; a device that gives another clock or none is
        // timed by the caller instead.
        const double stamp = m_capture->get(cv::CAP_PROP_POS_MSEC);
        const qint64 now = turntableClockMs();
        if (std::isfinite(stamp) && stamp > 0.0 && stamp <= double(now) && stamp > double(now - MaxFrameAgeMs))
            m_frameTime = qint64(stamp);
        return frame;
    }
    bool setProperty(int property, double value) override { return m_capture->set(property, value); }
    double property(int property) const override { return m_capture->get(property); }
    std::optional<qint64> frameTimeMs() const override { return m_frameTime; }

private:
    // A buffer older than this was not taken by the read that returned it
    // on this clock: its timestamp counts from something else.
    static constexpr qint64 MaxFrameAgeMs = 5000;
    std::unique_ptr<cv::VideoCapture> m_capture;
    std::optional<qint64> m_frameTime;
};

}

CameraBackend::~CameraBackend() = default;

std::unique_ptr<CameraCapture> CameraBackend::open(int position)
{
    const QList<CameraDeviceInfo> list = devices();
    if (position < 0 || position >= list.size())
        return nullptr;
    return openDevice(list.at(position));
}

CameraControls &CameraBackend::controls()
{
    if (!m_controls)
        m_controls = createControls();
    return *m_controls;
}

V4l2CameraBackend::V4l2CameraBackend(QString sysfsRoot, QString deviceRoot)
    : m_sysfsRoot(std::move(sysfsRoot)), m_deviceRoot(std::move(deviceRoot))
{
}

QList<CameraDeviceInfo> V4l2CameraBackend::devices() const
{
    QList<CameraDeviceInfo> list;
    QDir root(m_sysfsRoot);
    QStringList nodes = root.entryList({QStringLiteral("video*")}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(nodes.begin(), nodes.end(), collator);
    for (const QString &node : nodes) {
        const QString base = root.filePath(node);
        // A USB camera shows a metadata node beside its capture node; only
        // index 0 of a device delivers pictures.
        const QString index = readAttribute(base + QStringLiteral("/index"));
        if (!index.isEmpty() && index != QLatin1String("0"))
            continue;
        const QString devicePath = QFileInfo(base + QStringLiteral("/device")).canonicalFilePath();
        const QString usbDevice = devicePath.isEmpty() ? QString() : usbDeviceOf(devicePath);
        CameraDeviceInfo info;
        info.location = m_deviceRoot + QLatin1Char('/') + node;
        if (!usbDevice.isEmpty()) {
            info.name = readAttribute(usbDevice + QStringLiteral("/product"));
            info.vendorId = decimalId(readAttribute(usbDevice + QStringLiteral("/idVendor")), 16);
            info.productId = decimalId(readAttribute(usbDevice + QStringLiteral("/idProduct")), 16);
        }
        if (info.name.isEmpty())
            info.name = readAttribute(base + QStringLiteral("/name"));
        info.uniqueId = devicePath.isEmpty() ? node : byPathId(devicePath, index);
        list.append(info);
    }
    return list;
}

std::unique_ptr<CameraCapture> V4l2CameraBackend::openDevice(const CameraDeviceInfo &device)
{
    auto capture = std::make_unique<cv::VideoCapture>(QFile::encodeName(device.location).toStdString(), cv::CAP_V4L2);
    if (!capture->isOpened()) {
        qCWarning(lcCamera).noquote() << "cannot open" << device.location;
        return nullptr;
    }
    return std::make_unique<OpenCvCapture>(std::move(capture));
}

std::unique_ptr<CameraControls> V4l2CameraBackend::createControls()
{
    return std::make_unique<V4l2CameraControls>([this] { return devices(); });
}

CameraBackend &cameraBackend()
{
    return *sharedCameraBackend();
}

std::shared_ptr<CameraBackend> sharedCameraBackend()
{
    auto &backend = currentBackend();
    if (!backend) {
        // Tests and demonstrations run without cameras: VELASCA_CAMERA_PICTURES
        // names a folder of picture cameras, VELASCA_TURNTABLE_FILE the file in
        // which the printer simulator publishes the turntable's motion.
        if (qEnvironmentVariableIsSet("VELASCA_CAMERA_PICTURES"))
            backend = std::make_shared<PictureFolderCameraBackend>(qEnvironmentVariable("VELASCA_CAMERA_PICTURES"),
                                                                   qEnvironmentVariable("VELASCA_TURNTABLE_FILE"));
        else
            backend = std::make_shared<V4l2CameraBackend>();
    }
    return backend;
}

void installCameraBackend(std::unique_ptr<CameraBackend> backend)
{
    currentBackend() = std::move(backend);
}
