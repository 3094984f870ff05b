#pragma once
// The crop rectangle over a camera preview, with four grips.
#include "capture/cameracrop.h"

#include <QVariant>
#include <QWidget>

class ResizeRubberBand : public QWidget
{
    Q_OBJECT

public:
    explicit ResizeRubberBand(QWidget *parent = nullptr);

public slots:
    void setFlagTB(int flag);
    void setRegion1();
    void setRegion2();
    void setDefaultRegion1(QVariant region);
    void setDefaultRegion2(QVariant region);
    void setBand1DefaultValue(QVariant region);
    void setBand2DefaultValue(QVariant region);
    void resetRubberBand();

signals:
    void signalSetImgRegion1(cameracrop region);
    void signalSetImgRegion2(cameracrop region);
};
