#pragma once
// The video devices of the machine and captures on them. The application
// uses the Linux video devices (V4L2, identified through sysfs); tests use
// pictures from files, one folder per camera.
#include <QList>
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

#include <memory>

struct CameraDeviceInfo {
    QString name;       // display name
    QString vendorId;   // USB vendor id as a decimal text ("" when unknown)
    QString productId;  // USB product id as a decimal text ("" when unknown)
    QString uniqueId;   // stable identifier of the device
    QString location;   // what the backend opens (device node, picture folder)
};

// An open capture. Frames come in the camera's own orientation as 8-bit BGR.
class CameraCapture
{
public:
    virtual ~CameraCapture() = default;
    // The next frame; an empty matrix when none could be read.
    virtual cv::Mat grabFrame() = 0;
    // A capture property (cv::CAP_PROP_*); false when the device refuses it.
    virtual bool setProperty(int property, double value) = 0;
    virtual double property(int property) const = 0;
};

class CameraBackend
{
public:
    virtual ~CameraBackend() = default;
    // Asked afresh on every call: nothing is cached between calls.
    virtual QList<CameraDeviceInfo> devices() const = 0;
    // Opens the device at the position in devices(); nullptr when it cannot start.
    virtual std::unique_ptr<CameraCapture> open(int position) = 0;
};

// Linux video devices: /sys/class/video4linux names and USB identifiers,
// captures through OpenCV's V4L2 backend.
class V4l2CameraBackend : public CameraBackend
{
public:
    explicit V4l2CameraBackend(QString sysfsRoot = QStringLiteral("/sys/class/video4linux"));
    QList<CameraDeviceInfo> devices() const override;
    std::unique_ptr<CameraCapture> open(int position) override;

private:
    QString m_sysfsRoot;
};

// Cameras made of picture folders: every sub-folder of the root is one device
// and holds "device.ini" (keys name, vendorId, productId and uniqueId, ids in
// decimal) and the pictures (*.jpg, *.png) that its capture returns in name
// order, over and over.
class PictureFolderCameraBackend : public CameraBackend
{
public:
    explicit PictureFolderCameraBackend(QString root);
    QList<CameraDeviceInfo> devices() const override;
    std::unique_ptr<CameraCapture> open(int position) override;

private:
    QString m_root;
};

// The backend in use, chosen on first use: VELASCA_CAMERA_PICTURES names a
// picture-folder root when set; otherwise the Linux video devices.
CameraBackend &cameraBackend();

// Replaces the backend in use (tests); nullptr returns to the default choice.
void installCameraBackend(std::unique_ptr<CameraBackend> backend);
