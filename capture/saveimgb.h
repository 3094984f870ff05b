#pragma once
// Saves the bottom camera's pictures: crops each frame to its region and
// writes it as a numbered JPEG file (0_0000.jpg upward) into the working
// folder. Lives in its own thread; see capture/framesaver.h.
#include "capture/framesaver.h"

class SaveImgB : public FrameSaver
{
    Q_OBJECT

public:
    explicit SaveImgB(QObject *parent = nullptr);
    // A saver writing into another folder than the session's working folder.
    explicit SaveImgB(const QString &folder, QObject *parent = nullptr);

public slots:
    void saveBottomImg(QImage image);
    void setRegionB(QVariant region);
    void resetSaveImgB();
    void setDefaultRegionB(QVariant region);
    void setNewSaveImgB(bool enabled);
    void setQualityModeB(int quality);

private:
    int imgCountB = 0;
    bool flag_NewSaveImgB = false;
    int flag_ModeB = 1;
};
