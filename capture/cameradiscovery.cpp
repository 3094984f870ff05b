/*
 * Reads USB id texts as numbers and matches them against a device list, keeping no state between
 * calls. Finding the scan cameras is lenient: a name, a model name or the product id alone is
 * enough. Choosing the device to open is strict: vendor and product must both agree. Each path
 * reads its texts through usbIdFromText, so a malformed id becomes an absent one and matches
 * nothing.
 */
#include "capture/cameradiscovery.h"

#include "app/constants.h"
#include "app/messages.h"

std::optional<quint16> usbIdFromText(const QString &text, int base)
{
    QString t = text.trimmed();
    // The prefix goes before the empty and sign checks, so a bare "0x" gives nullopt. In base 16 "
    // 0x00FF " gives 255.
    if (base == 16 && t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        t = t.mid(2);
    // toUInt would accept a leading plus, so signs are refused here.
    if (t.isEmpty() || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
        return std::nullopt;
    bool ok = false;
    const uint v = t.toUInt(&ok, base);
    // The bound keeps the narrowing below lossless: 65535 passes, 65536 gives nullopt instead of
    // wrapping to 0.
    if (!ok || v > 0xFFFF)
        return std::nullopt;
    return quint16(v);
}

ScanCameraIdentity scanCameraIdentity()
{
    ScanCameraIdentity id;
    id.bottomName = BottomCameraName;
    id.bottomModel = BottomCameraModel;
    id.topName = TopCameraName;
    id.topModel = TopCameraModel;
    id.bottomProduct = usbIdFromText(BottomCameraPidDec, 10);
    id.topProduct = usbIdFromText(TopCameraPidDec, 10);
    id.vendor = usbIdFromText(CameraVidDec, 10);
    return id;
}

CameraDiscovery discoverScanCameras(const QList<CameraDeviceInfo> &devices, const ScanCameraIdentity &identity)
{
    CameraDiscovery found;
    for (const CameraDeviceInfo &device : devices) {
        const std::optional<quint16> product = usbIdFromText(device.productId, 10);
        // Two empty optionals compare equal, so the product must hold a value first; otherwise a
        // device without a readable id would match an identity without one.
        const bool isBottom = device.name == identity.bottomName || device.name == identity.bottomModel
                              || (product && product == identity.bottomProduct);
        if (isBottom) {
            found.bottomFound = true;
            found.bottomUniqueId = device.uniqueId;
            const std::optional<quint16> vendor = usbIdFromText(device.vendorId, 10);
            // Assigned on every match, so the flag describes the same device as bottomUniqueId.
            found.bottomHasCameraVendor = vendor && vendor == identity.vendor;
        }
        const bool isTop = device.name == identity.topName || device.name == identity.topModel
                           || (product && product == identity.topProduct);
        if (isTop) {
            found.topFound = true;
            found.topUniqueId = device.uniqueId;
        }
    }
    return found;
}

QStringList missingCameraMessages(bool bottomFound, bool topFound)
{
    QStringList messages;
    if (!bottomFound && !topFound)
        messages << MsgBothCamerasDisconnected;
    if (!bottomFound)
        messages << MsgBottomCameraDisconnected;
    if (!topFound)
        messages << MsgTopCameraDisconnected;
    return messages;
}

const char *missingCameraLogLine(const QString &message)
{
    if (message == MsgBothCamerasDisconnected)
        return "ERROR: No bottom and top camera";
    if (message == MsgBottomCameraDisconnected)
        return "ERROR: No bottom camera";
    return "ERROR: No top camera";
}

ScanCameraOpenIds scanCameraOpenIds(bool standardBrand)
{
    // Both halves must be present. The test is for presence, not value, so an id of 0 still
    // counts.
    auto pair = [](const std::optional<quint16> &vendor, const std::optional<quint16> &product) {
        return vendor && product ? std::optional<UsbIds>(UsbIds{*vendor, *product}) : std::nullopt;
    };
    ScanCameraOpenIds ids;
    if (standardBrand) {
        const std::optional<quint16> vendor = usbIdFromText(CameraVidDec, 10);
        ids.bottom = pair(vendor, usbIdFromText(BottomCameraPidDec, 10));
        ids.top = pair(vendor, usbIdFromText(TopCameraPidDec, 10));
    } else {
        const std::optional<quint16> vendor = usbIdFromText(CameraVidLower, 16);
        ids.bottom = pair(vendor, usbIdFromText(AltBottomCameraPidHex, 16));
        ids.top = pair(vendor, usbIdFromText(AltTopCameraPidHex, 16));
    }
    return ids;
}

int positionByIds(const QList<CameraDeviceInfo> &devices, const std::optional<UsbIds> &ids)
{
    if (!ids)
        return -1;
    int chosen = -1;
    for (int i = 0; i < devices.size(); ++i) {
        const std::optional<quint16> vendor = usbIdFromText(devices.at(i).vendorId, 10);
        const std::optional<quint16> product = usbIdFromText(devices.at(i).productId, 10);
        // An empty optional never equals a number, so a device with an unreadable id is passed
        // over. Matches at positions 1 and 3 give 3.
        if (vendor == ids->vendor && product == ids->product)
            chosen = i;
    }
    return chosen;
}
