#include "capture/camerabackend.h"

#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString readSmallFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.read(4096)).trimmed();
}

// sysfs gives hexadecimal ids; the discovery compares decimal texts.
QString hexToDecimalText(const QString &hex)
{
    bool ok = false;
    const uint v = hex.toUInt(&ok, 16);
    return ok && v <= 0xFFFF ? QString::number(v) : QString();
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

class PictureCapture : public CameraCapture
{
public:
    explicit PictureCapture(QStringList files) : m_files(std::move(files)) {}
    cv::Mat grabFrame() override
    {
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
    int m_next = 0;
    std::map<int, double> m_properties;
};

}

V4l2CameraBackend::V4l2CameraBackend(QString sysfsRoot) : m_sysfsRoot(std::move(sysfsRoot)) {}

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
        // Each USB camera exposes a metadata node next to its capture node;
        // only index 0 of a device delivers pictures.
        const QString index = readSmallFile(base + QStringLiteral("/index"));
        if (!index.isEmpty() && index != QLatin1String("0"))
            continue;
        CameraDeviceInfo info;
        info.name = readSmallFile(base + QStringLiteral("/name"));
        info.location = QStringLiteral("/dev/") + node;
        // The interface directory sits one level below the USB device.
        const QString usbDevice = QFileInfo(base + QStringLiteral("/device/..")).canonicalFilePath();
        info.vendorId = hexToDecimalText(readSmallFile(usbDevice + QStringLiteral("/idVendor")));
        info.productId = hexToDecimalText(readSmallFile(usbDevice + QStringLiteral("/idProduct")));
        const QString serial = readSmallFile(usbDevice + QStringLiteral("/serial"));
        info.uniqueId = serial.isEmpty() ? QFileInfo(usbDevice).fileName() : serial;
        list.append(info);
    }
    return list;
}

std::unique_ptr<CameraCapture> V4l2CameraBackend::open(int position)
{
    const QList<CameraDeviceInfo> list = devices();
    if (position < 0 || position >= list.size())
        return nullptr;
    auto capture = std::make_unique<cv::VideoCapture>(QFile::encodeName(list.at(position).location).toStdString(),
                                                      cv::CAP_V4L2);
    if (!capture->isOpened())
        return nullptr;
    return std::make_unique<OpenCvCapture>(std::move(capture));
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
        info.vendorId = s.value(QStringLiteral("vendorId")).toString();
        info.productId = s.value(QStringLiteral("productId")).toString();
        info.uniqueId = s.value(QStringLiteral("uniqueId"), folder).toString();
        info.location = path;
        list.append(info);
    }
    return list;
}

std::unique_ptr<CameraCapture> PictureFolderCameraBackend::open(int position)
{
    const QList<CameraDeviceInfo> list = devices();
    if (position < 0 || position >= list.size())
        return nullptr;
    QDir dir(list.at(position).location);
    QStringList files;
    const QStringList names = dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")},
                                            QDir::Files, QDir::Name);
    for (const QString &name : names)
        files.append(dir.filePath(name));
    return std::make_unique<PictureCapture>(files);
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
