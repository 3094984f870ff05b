#pragma once
// The widgets the camera pictures bring with them: the crop band over each
// picture, the loading animation over each picture while its camera comes
// up, and the camera settings dialog. The bands are children of their
// pictures; the animations and the top-level dialog are owned here.
#include <QString>

class QLabel;
class QMovie;
class QWidget;
class ResizeRubberBand;
class SetCameraDialog;

class CameraPages
{
public:
    // `picture1` and `picture2` are the bottom and the top camera's picture,
    // `loading1` and `loading2` the labels that show their animations
    // (`animation`, 72 x 72).
    CameraPages(QWidget *picture1, QWidget *picture2, QLabel *loading1, QLabel *loading2, const QString &animation);
    ~CameraPages();

    CameraPages(const CameraPages &) = delete;
    CameraPages &operator=(const CameraPages &) = delete;

    ResizeRubberBand *band1() const { return m_band1; }
    ResizeRubberBand *band2() const { return m_band2; }
    QMovie *movieCameraLoading1() const { return m_movieCameraLoading1; }
    QMovie *movieCameraLoading2() const { return m_movieCameraLoading2; }
    SetCameraDialog *setCameraDialog() const { return m_setCameraDialog; }

private:
    SetCameraDialog *m_setCameraDialog;
    ResizeRubberBand *m_band1;
    ResizeRubberBand *m_band2;
    QMovie *m_movieCameraLoading1;
    QMovie *m_movieCameraLoading2;
};
