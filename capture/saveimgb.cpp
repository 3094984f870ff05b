#include "capture/saveimgb.h"

#include "capture/cameracrop.h"

#include <QDebug>

SaveImgB::SaveImgB(QObject *parent) : QObject(parent)
{
    registerCameraCropType();
}

void SaveImgB::saveBottomImg(QImage)
{
    qDebug() << "saveBottomImg";
}

void SaveImgB::setRegionB(QVariant)
{
    qDebug() << "setRegionB";
}

void SaveImgB::resetSaveImgB()
{
    qDebug() << "resetSaveImgB";
}

void SaveImgB::setDefaultRegionB(QVariant)
{
    qDebug() << "setDefaultRegionB";
}

void SaveImgB::setNewSaveImgB(bool enabled)
{
    qDebug() << "setNewSaveImgB" << enabled;
}

void SaveImgB::setQualityModeB(int quality)
{
    qDebug() << "setQualityModeB" << quality;
}
