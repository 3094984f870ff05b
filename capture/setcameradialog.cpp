/*
 * Keeps three copies of both cameras' values: camSliderSettings follows the sliders,
 * camCurrentSettings is what callers are given, and camTempSettings is the backup for CANCEL. A
 * slider move goes through sliderChanged() into the first copy, from there into the second, and
 * then out as signalUpdateCamSettings(). One set of sliders serves both cameras, and camchoice
 * decides whose half a move changes. So seletCam() has to name the camera before setIniFocalB() or
 * setIniFocalT() loads that camera's values.
 */
#include "capture/setcameradialog.h"
#include "ui_setcameradialog.h"

#include "app/logging.h"
#include "app/settings.h"
#include "dialogs/textfit.h"

#include <QLabel>
#include <QSettings>
#include <QSlider>

namespace {
const int DefaultFocal = 240;
// These limits both check the stored focus and set the slider's range, so a focus accepted from
// the file is never clamped by the slider.
const int FocalMin = 50;
const int FocalMax = 450;
}

// The order matters: settingsPath must be set before readIniFocal(), and the stored focus must be
// read before the two default steps, which both use it.
SetCameraDialog::SetCameraDialog(QWidget *parent) : QDialog(parent), ui(new Ui::SetCameraDialog)
{
    camSliderSettings = defaultCamSettings(DefaultFocal, DefaultFocal);
    ui->setupUi(this);
    setWindowFlags(Qt::CustomizeWindowHint);
    settingsPath = appDataFolder() + QStringLiteral("/config.ini");

    readIniFocal();
    uiCamDefaultSetting();
    camDefaultSettings();
    qCDebug(lcCamera) << " camCurrentSettings.focalB= " << camCurrentSettings.focalB;
    qCDebug(lcCamera) << " camCurrentSettings.focalT= " << camCurrentSettings.focalT;
    // Gives CANCEL valid values to return to even before prepareFor() has taken its first backup.
    camTempSettings = camCurrentSettings;

    // Hidden, but still part of the form: code goes on setting the exposure slider, and a change
    // of its value still passes through sliderChanged().
    for (QWidget *w : {static_cast<QWidget *>(ui->groupBox_SetCamExposure), static_cast<QWidget *>(ui->label_SetCamExposure),
                       static_cast<QWidget *>(ui->horizontalSlider_SetCamExposure),
                       static_cast<QWidget *>(ui->lineEdit_SetCamExposure),
                       static_cast<QWidget *>(ui->lineEdit_SetCamBrightness),
                       static_cast<QWidget *>(ui->lineEdit_SetCamContrast),
                       static_cast<QWidget *>(ui->lineEdit_SetCamFocal),
                       static_cast<QWidget *>(ui->lineEdit_SetCamSaturation)}) {
        w->setEnabled(false);
        w->hide();
    }
    // Brightness has only the seven steps from -3 to 3, so a larger page step would jump across
    // much of the range.
    ui->horizontalSlider_SetCamBrightness->setPageStep(1);
    textfit::fitLetters(this);
    textfit::fitRow({ui->pushButton_SetCamReset, ui->pushButton_SetCamCancel, ui->pushButton_SetCamOK});

    // Connected only now, so that building the dialog applies nothing.
    connect(ui->horizontalSlider_SetCamBrightness, &QSlider::valueChanged, this,
            &SetCameraDialog::brightnessSliderChange);
    connect(ui->horizontalSlider_SetCamContrast, &QSlider::valueChanged, this, &SetCameraDialog::contrastSliderChange);
    connect(ui->horizontalSlider_SetCamExposure, &QSlider::valueChanged, this, &SetCameraDialog::exposureSliderChange);
    connect(ui->horizontalSlider_SetCamFocal, &QSlider::valueChanged, this, &SetCameraDialog::focalSliderChange);
    connect(ui->horizontalSlider_SetCamSaturation, &QSlider::valueChanged, this,
            &SetCameraDialog::saturationSliderChange);
}

SetCameraDialog::~SetCameraDialog()
{
    qCDebug(lcCamera) << "~SetCameraDialog";
    delete ui;
}

// Only records the choice, with 1 for the bottom camera; no slider moves until one of the
// setIniFocal slots runs.
void SetCameraDialog::seletCam(int choice)
{
    camchoice = choice;
    qCDebug(lcCamera) << (choice == 1 ? "set bottom camera" : "set top camera");
}

void SetCameraDialog::setIniFocalB()
{
    prepareFor(1);
}

void SetCameraDialog::setIniFocalT()
{
    prepareFor(2);
}

// Loads one camera's values into the sliders and then takes the backup for CANCEL. camchoice must
// already name the same camera, because the moves made by setUIFocal() are stored under camchoice
// and not under this argument.
void SetCameraDialog::prepareFor(int camera)
{
    const bool bottom = camera == 1;
    qCDebug(lcCamera) << (bottom ? "setUIFocalB, flag_IniFocal = 0" : "setUIFocalT, flag_IniFocal = 1");
    flag_IniFocal = bottom ? 0 : 1;
    readIniFocal();
    setUIFocal();
    // Taken after setUIFocal(), so CANCEL returns to the stored focus just applied and not to an
    // earlier one. The other camera's backup stays as it was.
    setCamHalf(camTempSettings, camera, camHalf(camCurrentSettings, camera));
    qCDebug(lcCamera) << (bottom ? "camTempSettings.contrastB = " : "camTempSettings.contrastT = ")
                      << camHalf(camTempSettings, camera).contrast;
}

void SetCameraDialog::setUIFocal()
{
    qCDebug(lcCamera) << "setUIFocal, flag_IniFocal = " << flag_IniFocal;
    const int camera = flag_IniFocal == 0 ? 1 : 2;
    // Each slider that moves applies its value: the camera is brought to the
    // focus stored in the settings file.
    ui->horizontalSlider_SetCamFocal->setValue(camera == 1 ? iniFocalB : iniFocalT);
    ui->horizontalSlider_SetCamBrightness->setValue(camHalf(camCurrentSettings, camera).brightness);
    ui->horizontalSlider_SetCamContrast->setValue(camHalf(camCurrentSettings, camera).contrast);
    ui->horizontalSlider_SetCamExposure->setValue(camHalf(camCurrentSettings, camera).exposure);
    ui->horizontalSlider_SetCamSaturation->setValue(camHalf(camCurrentSettings, camera).saturation);
}

// Puts both cameras back to the defaults plus the stored focus. The sliders are connected by now,
// so those that move emit signalUpdateCamSettings() on the way; camchoice is set first so that
// these moves land in the bottom half.
void SetCameraDialog::resetCameraDialog()
{
    camchoice = 1;
    camSliderSettings = defaultCamSettings(DefaultFocal, DefaultFocal);
    // readIniFocal() leaves these untouched when the file's values are out of range, so the
    // default has to be in place before it runs.
    iniFocalB = iniFocalT = DefaultFocal;
    flag_IniFocal = 0;
    readIniFocal();
    uiCamDefaultSetting();
    // Comes last to overwrite both halves of camCurrentSettings, whatever the slider moves above
    // have copied into it.
    camDefaultSettings();
}

void SetCameraDialog::readIniFocal()
{
    QSettings file(settingsPath, QSettings::IniFormat);
    const int top = readIntSetting(&file, QStringLiteral("TopCameraFocus"), DefaultFocal);
    const int bottom = readIntSetting(&file, QStringLiteral("BottomCameraFocus"), DefaultFocal);
    auto valid = [](int focal) { return focal >= FocalMin && focal <= FocalMax; };
    // One bad value rejects the pair: with top 300 and bottom 30, neither is taken and the earlier
    // values stay. The limits 50 and 450 themselves are accepted.
    if (!valid(top) || !valid(bottom))
        return;
    iniFocalB = bottom;
    iniFocalT = top;
    camSliderSettings.focalB = bottom;
    camSliderSettings.focalT = top;
}

// Writes the labels itself, because setValue() signals nothing when the value is unchanged, and in
// the constructor the sliders are not connected yet.
void SetCameraDialog::uiCamDefaultSetting()
{
    // Ranges first: a value set before its range would be clamped to the old one.
    ui->horizontalSlider_SetCamBrightness->setRange(-3, 3);
    ui->horizontalSlider_SetCamBrightness->setValue(0);
    ui->label_ShowCamBrightness->setText(QStringLiteral("0"));
    ui->horizontalSlider_SetCamContrast->setRange(0, 100);
    ui->horizontalSlider_SetCamContrast->setValue(16);
    ui->label_ShowCamContrast->setText(QStringLiteral("16"));
    ui->horizontalSlider_SetCamExposure->setRange(-11, -1);
    ui->horizontalSlider_SetCamExposure->setValue(-1);
    ui->horizontalSlider_SetCamSaturation->setRange(0, 100);
    ui->horizontalSlider_SetCamSaturation->setValue(90);
    ui->label_ShowCamSaturation->setText(QStringLiteral("90"));
    const int focal = camchoice == 1 ? iniFocalB : iniFocalT;
    ui->horizontalSlider_SetCamFocal->setRange(FocalMin, FocalMax);
    ui->horizontalSlider_SetCamFocal->setValue(focal);
    ui->label_ShowCamFocal->setText(QString::number(focal));
}

void SetCameraDialog::camDefaultSettings()
{
    camCurrentSettings = defaultCamSettings(iniFocalB, iniFocalT);
}

// Copies only the chosen camera's half, so the other camera's values in force are not disturbed.
void SetCameraDialog::updateCamSettings()
{
    setCamHalf(camCurrentSettings, camchoice, camHalf(camSliderSettings, camchoice));
}

// Common path of the five slider slots. With camchoice 1 and the focus slider moved to 300, the
// bottom half of camSliderSettings gets focal 300, the label shows 300, and that half is copied to
// camCurrentSettings before the signal goes out.
void SetCameraDialog::sliderChanged(Field field, QSlider *slider)
{
    const int v = slider->value();
    // Starts from the stored half so that the four fields not being changed keep their values.
    CamHalf half = camHalf(camSliderSettings, camchoice);
    // Stays null for exposure, which has no value label.
    QLabel *label = nullptr;
    switch (field) {
    case Field::Brightness:
        half.brightness = v;
        label = ui->label_ShowCamBrightness;
        break;
    case Field::Contrast:
        half.contrast = v;
        label = ui->label_ShowCamContrast;
        break;
    case Field::Exposure:
        half.exposure = v;
        break;
    case Field::Focal:
        half.focal = v;
        label = ui->label_ShowCamFocal;
        break;
    case Field::Saturation:
        half.saturation = v;
        label = ui->label_ShowCamSaturation;
        break;
    }
    setCamHalf(camSliderSettings, camchoice, half);
    if (label)
        label->setText(QString::number(v));
    // Must come before the signal, so that a receiver calling returncamCurrentSettings() gets the
    // new value.
    updateCamSettings();
    emit signalUpdateCamSettings();
}

void SetCameraDialog::brightnessSliderChange()
{
    sliderChanged(Field::Brightness, ui->horizontalSlider_SetCamBrightness);
}

void SetCameraDialog::contrastSliderChange()
{
    sliderChanged(Field::Contrast, ui->horizontalSlider_SetCamContrast);
}

void SetCameraDialog::exposureSliderChange()
{
    sliderChanged(Field::Exposure, ui->horizontalSlider_SetCamExposure);
}

void SetCameraDialog::focalSliderChange()
{
    sliderChanged(Field::Focal, ui->horizontalSlider_SetCamFocal);
}

void SetCameraDialog::saturationSliderChange()
{
    sliderChanged(Field::Saturation, ui->horizontalSlider_SetCamSaturation);
}

// Sends no signal, since every move was already applied. Both focus values are written although
// one camera was shown, because readIniFocal() accepts them only as a pair.
void SetCameraDialog::on_pushButton_SetCamOK_clicked()
{
    hide();
    QSettings file(settingsPath, QSettings::IniFormat);
    file.setValue(QStringLiteral("TopCameraFocus"), camSliderSettings.focalT);
    file.setValue(QStringLiteral("BottomCameraFocus"), camSliderSettings.focalB);
}

// Each slider that moves back copies the whole slider half into camCurrentSettings, so the values
// are mixed until the last one is restored. If brightness went from 0 to 2 and contrast from 16 to
// 40, restoring brightness first puts contrast 40 in force until the contrast slider follows.
void SetCameraDialog::on_pushButton_SetCamCancel_clicked()
{
    hide();
    const CamHalf backup = camHalf(camTempSettings, camchoice);
    setCamHalf(camCurrentSettings, camchoice, backup);
    ui->horizontalSlider_SetCamBrightness->setValue(backup.brightness);
    ui->horizontalSlider_SetCamContrast->setValue(backup.contrast);
    ui->horizontalSlider_SetCamExposure->setValue(backup.exposure);
    ui->horizontalSlider_SetCamSaturation->setValue(backup.saturation);
    ui->horizontalSlider_SetCamFocal->setValue(backup.focal);
    // Sent once more when all five values are back, and also when no slider had to move.
    emit signalUpdateCamSettings();
}

void SetCameraDialog::on_pushButton_SetCamReset_clicked()
{
    // RESET takes the focus last read from the settings file; it is 240 only when the file gave no
    // usable pair.
    const int focal = camchoice == 1 ? iniFocalB : iniFocalT;
    CamHalf half = camHalf(camSliderSettings, camchoice);
    ui->horizontalSlider_SetCamBrightness->setValue(0);
    half.brightness = 0;
    ui->horizontalSlider_SetCamContrast->setValue(16);
    half.contrast = 16;
    ui->horizontalSlider_SetCamExposure->setValue(-1);
    half.exposure = -1;
    ui->horizontalSlider_SetCamSaturation->setValue(90);
    half.saturation = 90;
    ui->horizontalSlider_SetCamFocal->setValue(focal);
    half.focal = focal;
    // The moves above have stored their values one by one; this writes the complete half, covering
    // sliders that already stood at their default and so signalled nothing.
    setCamHalf(camSliderSettings, camchoice, half);
    updateCamSettings();
}
