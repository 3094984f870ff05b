#include "capture/saveimgb.h"

#include "app/logging.h"

#include <QDebug>

namespace {
const FrameSaver::Identity SaverB{"SaveImgB", "B", "Bottom", '0'};
}

SaveImgB::SaveImgB(QObject *parent) : SaveImgB(workingFolder(), parent) {}

SaveImgB::SaveImgB(const QString &folder, QObject *parent) : FrameSaver(SaverB, folder, parent) {}

void SaveImgB::saveBottomImg(QImage image)
{
    savePicture(image, imgCountB, flag_NewSaveImgB, flag_ModeB);
}

void SaveImgB::setRegionB(QVariant region)
{
    takeRegion(region, "setRegionB");
}

void SaveImgB::resetSaveImgB()
{
    restartSeries(imgCountB);
}

void SaveImgB::setDefaultRegionB(QVariant region)
{
    takeRegion(region, "setDefaultRegionB");
}

void SaveImgB::setNewSaveImgB(bool enabled)
{
    flag_NewSaveImgB = enabled;
    qCDebug(lcCamera) << "flag_NewSaveImgB =" << enabled;
}

void SaveImgB::setQualityModeB(int quality)
{
    flag_ModeB = quality;
    qCDebug(lcCamera) << "flag_ModeB =" << quality;
}
