/*
 * Registers the crop record with Qt's meta-type system and unpacks it from a QVariant.
 */
#include "capture/cameracrop.h"

void registerCameraCropType()
{
    qRegisterMetaType<cameracrop>("cameracrop");
}

cameracrop cropFromVariant(const QVariant &region)
{
    if (region.canConvert<cameracrop>())
        return region.value<cameracrop>();
    return cameracrop();
}
