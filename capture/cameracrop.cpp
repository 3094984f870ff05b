#include "capture/cameracrop.h"

void registerCameraCropType()
{
    qRegisterMetaType<cameracrop>("cameracrop");
}
