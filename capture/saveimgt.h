#pragma once
// Saves the top camera's pictures: crops each frame to its region and
// writes it as a numbered JPEG file (1_0000.jpg upward) into the working
// folder. Lives in its own thread; the work is FrameSaver's
// (capture/framesaver.h), these are its slots' names for this camera.
#include "capture/framesaver.h"

class SaveImgT : public FrameSaver
{
    Q_OBJECT

public:
    explicit SaveImgT(QObject *parent = nullptr);
    // A saver writing into another folder than the session's working folder.
    explicit SaveImgT(const QString &folder, QObject *parent = nullptr);

public slots:
    void saveTopImg(QImage image) { savePicture(image); }
    void setRegionT(QVariant region) { setRegion(region); }
    void resetSaveImgT() { restartSeries(); }
    void setDefaultRegionT(QVariant region) { setDefaultRegion(region); }
    void setNewSaveImgT(bool enabled) { setAlternativeSet(enabled); }
    void setQualityModeT(int quality) { setQualityMode(quality); }
};
