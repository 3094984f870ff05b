#include "capture/camerabackend.h"

#include "app/logging.h"
#include "capture/cameracontrol.h"
#include "capture/cameradiscovery.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include <algorithm>
#include <map>

namespace {

std::unique_ptr<CameraBackend> &currentBackend()
{
    static std::unique_ptr<CameraBackend> backend;
    return backend;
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
        cv::Mat frame;
        if (!m_capture->read(frame))
            return cv::Mat();
        return frame;
    }
    bool setProperty(int property, double value) override { return m_capture->set(property, value); }
    double property(int property) const override { return m_capture->get(property); }

private:
    std::unique_ptr<cv::VideoCapture> m_capture;
};

// What a picture camera does with each frame query.
struct PictureScript {
    QString pattern;     // G good, E empty, repeated; empty: always good
    int emptyAfter = -1; // queries after which all are empty; -1 never
};

class PictureCapture : public CameraCapture
{
public:
    PictureCapture(QStringList files, PictureScript script) : m_files(std::move(files)), m_script(std::move(script)) {}
    cv::Mat grabFrame() override
    {
        const qint64 query = m_queries++;
        if (m_script.emptyAfter >= 0 && query >= m_script.emptyAfter)
            return cv::Mat();
        if (!m_script.pattern.isEmpty() && m_script.pattern.at(int(query % m_script.pattern.size())) == QLatin1Char('E'))
            return cv::Mat();
        if (m_files.isEmpty())
            return cv::Mat();
        const QString file = m_files.at(m_next);
        m_next = (m_next + 1) % m_files.size();
        return cv::imread(QFile::encodeName(file).toStdString(), cv::IMREAD_COLOR);
    }
    bool setProperty(int property, double value) override
    {
        m_properties[property] = value;
        return true;
    }
    double property(int property) const override
    {
        const auto it = m_properties.find(property);
        return it == m_properties.end() ? 0.0 : it->second;
    }

private:
    QStringList m_files;
    PictureScript m_script;
    qint64 m_queries = 0;
    int m_next = 0;
    std::map<int, double> m_properties;
};

// Ids in device.ini: decimal, or hexadecimal with "0x" in either case.
QString pictureDeviceId(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return decimalId(t, 16);
    return decimalId(t, 10);
}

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

PictureFolderCameraBackend::PictureFolderCameraBackend(QString root) : m_root(std::move(root)) {}

QList<CameraDeviceInfo> PictureFolderCameraBackend::devices() const
{
    QList<CameraDeviceInfo> list;
    QDir root(m_root);
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        const QString path = root.filePath(folder);
        const QString ini = path + QStringLiteral("/device.ini");
        if (!QFileInfo(ini).isFile())
            continue;
        QSettings s(ini, QSettings::IniFormat);
        CameraDeviceInfo info;
        info.name = s.value(QStringLiteral("name"), folder).toString();
        info.vendorId = pictureDeviceId(s.value(QStringLiteral("vendorId")).toString());
        info.productId = pictureDeviceId(s.value(QStringLiteral("productId")).toString());
        info.uniqueId = s.value(QStringLiteral("uniqueId"), folder).toString();
        info.location = path;
        list.append(info);
    }
    return list;
}

std::unique_ptr<CameraCapture> PictureFolderCameraBackend::openDevice(const CameraDeviceInfo &device)
{
    QDir dir(device.location);
    QSettings s(dir.filePath(QStringLiteral("device.ini")), QSettings::IniFormat);
    if (!s.value(QStringLiteral("opens"), true).toBool()) {
        qCWarning(lcCamera).noquote() << "cannot open" << device.location;
        return nullptr;
    }
    PictureScript script;
    script.pattern = s.value(QStringLiteral("pattern")).toString().toUpper();
    script.emptyAfter = s.value(QStringLiteral("emptyAfter"), -1).toInt();
    QStringList files;
    const QStringList names = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
                                            QDir::Files, QDir::Name);
    for (const QString &name : names)
        files.append(dir.filePath(name));
    return std::make_unique<PictureCapture>(files, script);
}

std::unique_ptr<CameraControls> PictureFolderCameraBackend::createControls()
{
    return std::make_unique<RecordingCameraControls>([this] { return devices(); },
                                                     QDir(m_root).filePath(QStringLiteral("controls.log")));
}

CameraBackend &cameraBackend()
{
    auto &backend = currentBackend();
    if (!backend) {
        if (qEnvironmentVariableIsSet("VELASCA_CAMERA_PICTURES"))
            backend = std::make_unique<PictureFolderCameraBackend>(qEnvironmentVariable("VELASCA_CAMERA_PICTURES"));
        else
            backend = std::make_unique<V4l2CameraBackend>();
    }
    return *backend;
}

void installCameraBackend(std::unique_ptr<CameraBackend> backend)
{
    currentBackend() = std::move(backend);
}
