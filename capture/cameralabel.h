#pragma once
// A camera preview label. In crop mode it hands the crop region over to its
// rubber band.
#include <QLabel>

class CameraLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CameraLabel(QWidget *parent = nullptr);

    bool flag_ClipImg1 = false;
    bool flag_ClipImg2 = false;

signals:
    void signalSetRegion1();
    void signalSetRegion2();
};
