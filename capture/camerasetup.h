#pragma once
// The values each scan camera gets when it opens for the warm-up and again
// when the main preview takes over or the camera settings change: frame size
// and codec through the capture, the picture controls by unique id.
#include "capture/camsettings.h"

#include <QString>

class CameraControls;
class CameraFeed;

enum class ScanCamera { Bottom, Top };
enum class CameraStage { WarmUp, Main };

// The full frame the scan cameras deliver, and the codec they deliver it in.
constexpr int CameraFrameWidth = 2592;
constexpr int CameraFrameHeight = 1944;

// The fixed control values every camera gets.
constexpr long CameraWhiteBalance = 0;
constexpr long CameraHue = 0;
constexpr long CameraSharpness = 25;
constexpr long CameraGamma = 132;
constexpr long CameraGain = 0;
// The auto-exposure mode of the main values (UVC mode bits: 1 is manual).
constexpr int CameraAutoExposureMode = 1;

struct CameraPictureValues {
    int brightness = 0;
    int contrast = 0;
    int saturation = 0;
    int focus = 0;
};

// One camera's half of the settings; exposure is never sent.
CameraPictureValues pictureValues(const CamSettings &settings, ScanCamera camera);

// Applies, in this order: selection by unique id, the auto-exposure mode
// (main values only), frame width and height, brightness, contrast,
// saturation, white balance, hue, sharpness, gamma, gain, the MJPG codec
// (not for the top camera's main values: it keeps what the warm-up set),
// automatic focus off and the focus. A null feed (camera closed) takes no
// capture properties; a unique id no camera has takes no control values.
void applyCameraValues(CameraControls &controls, CameraFeed *feed, const QString &uniqueId, ScanCamera camera,
                       CameraStage stage, const CameraPictureValues &values);
