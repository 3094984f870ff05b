#pragma once
// The video devices of the machine, captures on them and their picture
// controls. The application uses the Linux video devices (V4L2, identified
// through sysfs); tests use pictures from files, one folder per camera.
#include "capture/cameradevice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <optional>

class CameraControls;

// An open capture. Frames come in the camera's own orientation as 8-bit BGR.
// One thread at a time may use it.
class CameraCapture
{
public:
    virtual ~CameraCapture() = default;
    // The next frame; an empty matrix when none could be read.
    virtual cv::Mat grabFrame() = 0;
    // When the frame the last grabFrame() gave was taken, in milliseconds on
    // the machine's monotonic clock (turntableClockMs()): the device's own
    // timestamp where it gives one; nothing where it does not, and the
    // caller takes the read's time.
    virtual std::optional<qint64> frameTimeMs() const { return std::nullopt; }
    // A capture property (cv::CAP_PROP_*); false when the device refuses it.
    virtual bool setProperty(int property, double value) = 0;
    virtual double property(int property) const = 0;
};

class CameraBackend
{
public:
    virtual ~CameraBackend();
    // Asked afresh on every call: nothing is cached between calls.
    virtual QList<CameraDeviceInfo> devices() const = 0;
    // Opens a device of devices(); nullptr when it cannot start.
    virtual std::unique_ptr<CameraCapture> openDevice(const CameraDeviceInfo &device) = 0;
    // Opens the device at the position in devices(); nullptr when there is
    // none or it cannot start.
    std::unique_ptr<CameraCapture> open(int position);
    // The picture controls of these devices, selected by unique id. Made on
    // first use and kept as long as the backend.
    CameraControls &controls();

protected:
    virtual std::unique_ptr<CameraControls> createControls() = 0;

private:
    std::unique_ptr<CameraControls> m_controls;
};

// Linux video devices: /sys/class/video4linux lists them; each capture node
// (not the metadata node beside it) is one device, named by its USB device
// (V4L2 names are cut at 31 bytes), with the USB device's ids and a unique
// id built like udev's by-path name from where the camera is plugged in, so
// two cameras with equal ids and serials stay apart. Captures go through
// OpenCV's V4L2 backend, controls through V4L2 ioctls.
class V4l2CameraBackend : public CameraBackend
{
public:
    explicit V4l2CameraBackend(QString sysfsRoot = QStringLiteral("/sys/class/video4linux"),
                               QString deviceRoot = QStringLiteral("/dev"));
    QList<CameraDeviceInfo> devices() const override;
    std::unique_ptr<CameraCapture> openDevice(const CameraDeviceInfo &device) override;

protected:
    std::unique_ptr<CameraControls> createControls() override;

private:
    QString m_sysfsRoot;
    QString m_deviceRoot;
};

// Cameras made of picture folders: every sub-folder of the root is one device
// and holds "device.ini" and the pictures (*.jpg, *.jpeg, *.png) that its
// capture returns in name order, over and over. device.ini keys:
//   name, uniqueId      display name and unique id (default: the folder name)
//   vendorId, productId USB ids, decimal or hexadecimal with "0x"
//   opens               false: the device is listed but never opens
//   pattern             one letter per frame, G good and E empty, repeated
//   emptyAfter          frames after which every frame is empty (unplugged)
//   hangAfter           frames after which a read never returns (a camera
//                       that stopped answering; its thread stays in the read)
//   closeMs             milliseconds the capture's close takes (a slow
//                       device), at most 60000
//   frameSize           "<width>x<height>": every frame is scaled to it, as a
//                       camera delivers its own resolution (the folder may
//                       hold smaller pictures)
//   turntable           true: the camera looks at the turntable. Its pictures
//                       are named by the turntable angle they show, in
//                       degrees as the printer's turn commands count them
//                       ("-12.jpg", "354.5.jpg"), and every frame is the
//                       picture nearest the angle at the moment of the read,
//                       worked out from the turntable file (at rest at 0
//                       while there is none)
// Every frame carries the time of its read on the clock the backend is given
// (the machine's monotonic clock unless a test gives another).
// Its controls accept every value and append "uniqueId control value" lines
// to controls.log in the root.
class PictureFolderCameraBackend : public CameraBackend
{
public:
    // turntableFile: where a printer stand-in publishes the turntable's
    // motion (capture/turntablemotion.h); empty for none.
    // clock: milliseconds on the clock of the turntable file's times.
    using Clock = std::function<qint64()>;
    explicit PictureFolderCameraBackend(QString root, QString turntableFile = QString(), Clock clock = Clock());
    QList<CameraDeviceInfo> devices() const override;
    std::unique_ptr<CameraCapture> openDevice(const CameraDeviceInfo &device) override;

protected:
    std::unique_ptr<CameraControls> createControls() override;

private:
    QString m_root;
    QString m_turntableFile;
    Clock m_clock;
};

// The backend in use, chosen on first use: VELASCA_CAMERA_PICTURES names a
// picture-folder root when set, VELASCA_TURNTABLE_FILE the turntable file its
// cameras follow; otherwise the Linux video devices. It is never destroyed
// at the program's end, where a camera thread may still use it.
CameraBackend &cameraBackend();
// The same, for what may outlive its replacement (a feed's opener): it
// keeps the backend for as long as it holds it.
std::shared_ptr<CameraBackend> sharedCameraBackend();

// Replaces the backend in use (tests); nullptr returns to the default choice.
// Whoever holds the one replaced keeps it.
void installCameraBackend(std::unique_ptr<CameraBackend> backend);
