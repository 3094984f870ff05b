#pragma once
// A camera preview label. It remembers which camera picture is in crop mode
// and, when crop mode of its picture ends, asks the crop band to hand over
// the region. Mouse events on the picture are taken and do nothing. It paces
// its live picture by the window's painting.
#include <QElapsedTimer>
#include <QLabel>

class CameraLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CameraLabel(QWidget *parent = nullptr);
    ~CameraLabel() override;

    bool flag_ClipImg1 = false;
    bool flag_ClipImg2 = false;

    // A shown live preview takes a new picture only once the window has
    // painted the last one: it then never asks for repaints faster than the
    // window can compose them, and the frames in between are not even read.
    // A picture given longer ago than PictureHoldMs makes room for the next
    // all the same, so a window that paints nothing (minimised, say) still
    // watches its cameras. A hidden label is never painted, and a picture
    // given to it costs no painting: it takes every one.
    static constexpr int PictureHoldMs = 1000;
    bool readyForPicture() const;
    void showPicture(const QImage &picture);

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
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_pictureShown = true;
    QElapsedTimer m_pictureGiven;
};
