#include "capture/saveimgt.h"

#include "app/logging.h"

#include <QDebug>

namespace {
const FrameSaver::Identity SaverT{"SaveImgT", "T", "Top", '1'};
}

SaveImgT::SaveImgT(QObject *parent) : SaveImgT(workingFolder(), parent) {}

SaveImgT::SaveImgT(const QString &folder, QObject *parent) : FrameSaver(SaverT, folder, parent) {}

void SaveImgT::saveTopImg(QImage image)
{
    savePicture(image, imgCountT, flag_NewSaveImgT, flag_ModeT);
}

void SaveImgT::setRegionT(QVariant region)
{
    takeRegion(region, "setRegionT");
}

void SaveImgT::resetSaveImgT()
{
    restartSeries(imgCountT);
}

void SaveImgT::setDefaultRegionT(QVariant region)
{
    takeRegion(region, "setDefaultRegionT");
}

void SaveImgT::setNewSaveImgT(bool enabled)
{
    flag_NewSaveImgT = enabled;
    qCDebug(lcCamera) << "flag_NewSaveImgT =" << enabled;
}

void SaveImgT::setQualityModeT(int quality)
{
    flag_ModeT = quality;
    qCDebug(lcCamera) << "flag_ModeT =" << quality;
}
