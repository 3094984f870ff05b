#include "capture/saveimgt.h"

#include "capture/cameracrop.h"

#include <QDebug>

SaveImgT::SaveImgT(QObject *parent) : QObject(parent)
{
    registerCameraCropType();
}

void SaveImgT::saveTopImg(QImage)
{
    qDebug() << "saveTopImg";
}

void SaveImgT::setRegionT(QVariant)
{
    qDebug() << "setRegionT";
}

void SaveImgT::resetSaveImgT()
{
    qDebug() << "resetSaveImgT";
}

void SaveImgT::setDefaultRegionT(QVariant)
{
    qDebug() << "setDefaultRegionT";
}

void SaveImgT::setNewSaveImgT(bool enabled)
{
    qDebug() << "setNewSaveImgT" << enabled;
}

void SaveImgT::setQualityModeT(int quality)
{
    qDebug() << "setQualityModeT" << quality;
}
