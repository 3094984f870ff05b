#pragma once
// The crop band over a camera preview: a transparent container, child of the
// picture label and placed over the crop region, holding the rubber band
// rectangle the user sees and four grips with which the edges are pulled.
// The container marks where the region stood when crop mode began; the
// rubber band is the region. Regions reach the main window when the
// container is resized and at confirmation, in label pixels.
#include "capture/cameracrop.h"
#include "capture/cropregion.h"

#include <QRect>
#include <QVariant>
#include <QWidget>

class Griplabel_MAC;
class QRubberBand;

class ResizeRubberBand : public QWidget
{
    Q_OBJECT

public:
    explicit ResizeRubberBand(QWidget *parent = nullptr);
    ~ResizeRubberBand() override;

    // Puts the container over `labelRect` (label pixels) with the rubber band
    // filling it, as crop mode begins; what a confirmation sends from then on
    // is this region until a grip is released.
    void placeOverRegion(const QRect &labelRect);

    // The rubber band's rectangle in label pixels.
    QRect shownRegion() const;

    QRubberBand *rubberBand = nullptr;
    Griplabel_MAC *grip_Top = nullptr;
    Griplabel_MAC *grip_Down = nullptr;
    Griplabel_MAC *grip_Left = nullptr;
    Griplabel_MAC *grip_Right = nullptr;
    cameracrop cameraCropSize;
    // Whose crop mode is on: 0 none, 1 camera picture 1, 2 camera picture 2.
    int flag_TB = 0;
    int start_wid = 0;
    int start_het = 0;
    // x of the side grips at their last placement: how far they may go.
    int init_right = 0;
    int init_left = 0;
    // Which picture the band serves, set by the main window as it shows it.
    int flag_band = 0;
    int shrink_limit = 50;
    // The region of the rubber band in label pixels at the last grip release
    // (or placement).
    CropRect releasedRegion{4, 4, 100, 200};
    bool flag_Band1Default = false;
    bool flag_Band2Default = false;

public slots:
    void setFlagTB(int flag);
    void setRegion1();
    void setRegion2();
    void setDefaultRegion1(QVariant region);
    void setDefaultRegion2(QVariant region);
    void setBand1DefaultValue(QVariant region);
    void setBand2DefaultValue(QVariant region);
    void resetRubberBand();
    void PressMouse();
    void ShowMousePos();
    void ReleaesMouse();

signals:
    void signalSetImgRegion1(cameracrop region);
    void signalSetImgRegion2(cameracrop region);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setGripInitialPos();
    void moveGrip(Griplabel_MAC *grip, int x, int y);
    void confirm(int band);
    void reseed(const QVariant &region, const char *slotName);
    void handBack(const QVariant &region);
    // The label's rows and columns in container coordinates.
    QRect labelArea() const;
};
