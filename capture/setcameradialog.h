#pragma once
// The camera settings dialog: brightness, contrast, focus and saturation of
// one camera at a time, applied at every slider move (the exposure control is
// kept hidden and never applied). OK stores both cameras' focus in the
// settings file, CANCEL brings the camera back to the values it had when the
// dialog was opened, RESET to the defaults. Only the focus outlives a scan
// session: resetCameraDialog() runs at each session start.
#include "capture/camsettings.h"

#include <QDialog>
#include <QString>

class QSlider;

namespace Ui {
class SetCameraDialog;
}

class SetCameraDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SetCameraDialog(QWidget *parent = nullptr);
    ~SetCameraDialog() override;

    // The values in force for both cameras.
    CamSettings returncamCurrentSettings() const { return camCurrentSettings; }

public slots:
    void seletCam(int camchoice);
    void setIniFocalB();
    void setIniFocalT();
    void resetCameraDialog();

    void brightnessSliderChange();
    void contrastSliderChange();
    void exposureSliderChange();
    void focalSliderChange();
    void saturationSliderChange();

    void on_pushButton_SetCamOK_clicked();
    void on_pushButton_SetCamCancel_clicked();
    void on_pushButton_SetCamReset_clicked();

signals:
    void signalUpdateCamSettings();
    void signalAddLogCamSet(QString text);

private:
    enum class Field { Brightness, Contrast, Exposure, Focal, Saturation };

    // Reads "BottomCameraFocus" and "TopCameraFocus"; takes both only when
    // both lie within 50 to 450.
    void readIniFocal();
    void uiCamDefaultSetting();
    void setUIFocal();
    void prepareFor(int camera);
    void sliderChanged(Field field, QSlider *slider);
    void camDefaultSettings();
    void updateCamSettings();

    CamSettings camCurrentSettings;
    CamSettings camTempSettings;
    CamSettings camSliderSettings;
    int iniFocalB = 240;
    int iniFocalT = 240;
    int flag_IniFocal = 0;
    int camchoice = 1;
    QString settingsPath;
    Ui::SetCameraDialog *ui;
};
