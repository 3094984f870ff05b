#pragma once
// Saves the bottom camera's pictures: crops each frame to its region and
// writes it as a numbered JPEG file (0_0000.jpg upward) into the working
// folder. Lives in its own thread; the work is FrameSaver's
// (capture/framesaver.h), these are its slots' names for this camera.
#include "capture/framesaver.h"

class SaveImgB : public FrameSaver
{
    Q_OBJECT

public:
    explicit SaveImgB(QObject *parent = nullptr);
    // A saver writing into another folder than the session's working folder.
    explicit SaveImgB(const QString &folder, QObject *parent = nullptr);

public slots:
    void saveBottomImg(QImage image) { savePicture(image); }
    void setRegionB(QVariant region) { setRegion(region); }
    void resetSaveImgB() { restartSeries(); }
    void setDefaultRegionB(QVariant region) { setDefaultRegion(region); }
    void setNewSaveImgB(bool enabled) { setAlternativeSet(enabled); }
    void setQualityModeB(int quality) { setQualityMode(quality); }
};
