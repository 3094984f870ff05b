#pragma once
// Saves the top camera's pictures: crops each frame to its region and writes
// it as a numbered JPEG file into the working folder. Lives in its own thread.
#include <QImage>
#include <QObject>
#include <QVariant>

class SaveImgT : public QObject
{
    Q_OBJECT

public:
    explicit SaveImgT(QObject *parent = nullptr);

public slots:
    void saveTopImg(QImage image);
    void setRegionT(QVariant region);
    void resetSaveImgT();
    void setDefaultRegionT(QVariant region);
    void setNewSaveImgT(bool enabled);
    void setQualityModeT(int quality);
};
