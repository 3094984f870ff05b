/*
 * Picks one camera's values out of the stored settings and sends them along two independent paths,
 * frame size and codec through the capture and picture controls through the device selected by
 * unique id, so that either is still served when the other is missing.
 */
#include "capture/camerasetup.h"

#include "app/logging.h"
#include "capture/cameracontrol.h"
#include "capture/camerafeed.h"

#include <opencv2/videoio.hpp>

CameraPictureValues pictureValues(const CamSettings &s, ScanCamera camera)
{
    // The initialisers are positional: they must follow CameraPictureValues, where saturation
    // comes before focus, not CamSettings, where the focal value comes before saturation.
    if (camera == ScanCamera::Bottom)
        return CameraPictureValues{s.brightnessB, s.contrastB, s.saturationB, s.focalB};
    return CameraPictureValues{s.brightnessT, s.contrastT, s.saturationT, s.focalT};
}

void applyCameraValues(CameraControls &controls, CameraFeed *feed, const QString &uniqueId, ScanCamera camera,
                       CameraStage stage, const CameraPictureValues &values)
{
    const char *suffix = camera == ScanCamera::Bottom ? "B" : "T";
    qCDebug(lcCamera).nospace() << "brightness" << suffix << " = " << values.brightness;
    qCDebug(lcCamera).nospace() << "contrast" << suffix << " = " << values.contrast;
    qCDebug(lcCamera).nospace() << "saturation" << suffix << " = " << values.saturation;

    // The control setters below name no camera and rely on this selection, so they are skipped
    // when it fails.
    const bool selected = controls.initCameraControl(uniqueId);
    if (!selected)
        qCWarning(lcCamera).noquote() << "camera values: no controls for" << uniqueId << "; only the capture is set";
    if (selected && stage == CameraStage::Main)
        controls.setAutoExposureModeC(CameraAutoExposureMode);
    if (feed) {
        feed->setProperty(cv::CAP_PROP_FRAME_WIDTH, CameraFrameWidth);
        feed->setProperty(cv::CAP_PROP_FRAME_HEIGHT, CameraFrameHeight);
    }
    if (selected) {
        controls.setBrightC(values.brightness);
        controls.setContrastC(values.contrast);
        controls.setSaturationC(values.saturation);
        controls.setWhiteBalanceC(CameraWhiteBalance);
        controls.setHueC(CameraHue);
        controls.setSharpnessC(CameraSharpness);
        controls.setGammaC(CameraGamma);
        controls.setGainC(CameraGain);
    }
    const bool setsCodec = camera == ScanCamera::Bottom || stage == CameraStage::WarmUp;
    if (feed && setsCodec)
        feed->setProperty(cv::CAP_PROP_FOURCC, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'));
    // Automatic focus goes off first, so that it cannot move the lens away from the value set
    // next.
    if (selected) {
        controls.setAutoFocusC(false);
        controls.setFocusC(values.focus);
    }
}
