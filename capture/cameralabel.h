#pragma once
// A camera preview label. It remembers which camera picture is in crop mode
// and, when crop mode of its picture ends, asks the crop band to hand over
// the region. Mouse events on the picture are taken and do nothing.
#include <QLabel>

class CameraLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CameraLabel(QWidget *parent = nullptr);
    ~CameraLabel() override;

    bool flag_ClipImg1 = false;
    bool flag_ClipImg2 = false;

public slots:
    // Switching off emits signalSetRegion1 (or 2); switching on emits nothing.
    void startClipCamera1(bool on);
    void startClipCamera2(bool on);
    // Both flags off; emits nothing.
    void resetCameraLabel();

signals:
    void signalSetRegion1();
    void signalSetRegion2();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
