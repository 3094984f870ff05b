#pragma once
// Saves the top camera's pictures: crops each frame to its region and
// writes it as a numbered JPEG file (1_0000.jpg upward) into the working
// folder. Lives in its own thread; see capture/framesaver.h.
#include "capture/framesaver.h"

class SaveImgT : public FrameSaver
{
    Q_OBJECT

public:
    explicit SaveImgT(QObject *parent = nullptr);
    // A saver writing into another folder than the session's working folder.
    explicit SaveImgT(const QString &folder, QObject *parent = nullptr);

public slots:
    void saveTopImg(QImage image);
    void setRegionT(QVariant region);
    void resetSaveImgT();
    void setDefaultRegionT(QVariant region);
    void setNewSaveImgT(bool enabled);
    void setQualityModeT(int quality);

private:
    int imgCountT = 0;
    bool flag_NewSaveImgT = false;
    int flag_ModeT = 1;
};
