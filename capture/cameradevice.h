#pragma once
// What the camera layer knows of one video device, whatever backend lists it.
#include <QString>

struct CameraDeviceInfo {
    QString name;       // display name
    QString vendorId;   // USB vendor id as a decimal text ("" when unknown)
    QString productId;  // USB product id as a decimal text ("" when unknown)
    QString uniqueId;   // stable identifier of the device; the camera controls select by it
    QString location;   // what the backend opens (device node, picture folder)
};
