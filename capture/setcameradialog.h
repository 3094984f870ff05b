#pragma once
// The camera settings dialog: brightness, contrast, exposure, focus and
// saturation of the selected camera.
#include "capture/camsettings.h"

#include <QDialog>

class SetCameraDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SetCameraDialog(QWidget *parent = nullptr);

    // The values in force for both cameras.
    CamSettings returncamCurrentSettings() const { return camCurrentSettings; }

public slots:
    void seletCam(int camera);
    void setIniFocalB();
    void setIniFocalT();
    void resetCameraDialog();

signals:
    void signalUpdateCamSettings();

private:
    CamSettings camCurrentSettings;
};
