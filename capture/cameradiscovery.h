#pragma once
// Finding the two scan cameras among the machine's video devices and
// choosing the device that opens for a pair of USB ids. Pure logic over a
// device list; the lists come from the camera backend (camerabackend.h).
#include "capture/cameradevice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A USB id text read as a number in the given base (10 or 16; a "0x" prefix
// is allowed in base 16); nullopt when the text is empty, not a number of
// that base or above 0xFFFF.
std::optional<quint16> usbIdFromText(const QString &text, int base);

struct UsbIds {
    quint16 vendor = 0;
    quint16 product = 0;
};

// How the scan cameras are recognised: by display name or model name, or by
// product id. Ids are compared as numbers, so the hexadecimal and decimal
// settings, which the deployment file keeps in agreement, mean the same.
struct ScanCameraIdentity {
    QString bottomName;
    QString bottomModel;
    QString topName;
    QString topModel;
    std::optional<quint16> bottomProduct;
    std::optional<quint16> topProduct;
    std::optional<quint16> vendor;  // only reported, never required
};

// The identity from the shared constants and the identifier settings.
ScanCameraIdentity scanCameraIdentity();

struct CameraDiscovery {
    bool bottomFound = false;
    bool topFound = false;
    QString bottomUniqueId;
    QString topUniqueId;
    // The bottom camera carries the scan cameras' vendor id.
    bool bottomHasCameraVendor = false;
};

// Tests every device for the bottom camera and, independently, for the top
// camera; when several pass a test the last one stays. Names compare whole
// and case-sensitively.
CameraDiscovery discoverScanCameras(const QList<CameraDeviceInfo> &devices, const ScanCameraIdentity &identity);

// The messages for missing cameras in the order they are shown: both
// missing gives the both-cameras, the bottom and the top message.
QStringList missingCameraMessages(bool bottomFound, bool topFound);
// The log line that goes with each of those messages.
const char *missingCameraLogLine(const QString &message);

// The ids that open each scan camera: the decimal settings for the standard
// brand, the alternative brand's hexadecimal ones otherwise. A camera whose
// settings are missing or malformed has no ids and opens nothing.
struct ScanCameraOpenIds {
    std::optional<UsbIds> bottom;
    std::optional<UsbIds> top;
};
ScanCameraOpenIds scanCameraOpenIds(bool standardBrand);

// The position of the last device with both ids, or -1 when none has them:
// no other camera is opened in place of a missing one.
int positionByIds(const QList<CameraDeviceInfo> &devices, const std::optional<UsbIds> &ids);
