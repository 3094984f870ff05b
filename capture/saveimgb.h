#pragma once
// Saves the bottom camera's pictures: crops each frame to its region and writes
// it as a numbered JPEG file into the working folder. Lives in its own thread.
#include <QImage>
#include <QObject>
#include <QVariant>

class SaveImgB : public QObject
{
    Q_OBJECT

public:
    explicit SaveImgB(QObject *parent = nullptr);

public slots:
    void saveBottomImg(QImage image);
    void setRegionB(QVariant region);
    void resetSaveImgB();
    void setDefaultRegionB(QVariant region);
    void setNewSaveImgB(bool enabled);
    void setQualityModeB(int quality);
};
