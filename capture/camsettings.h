#pragma once
// The picture values of both cameras as the camera settings dialog holds
// them: five per camera, the bottom camera's first. Exposure is kept but
// never sent to a camera.
struct CamSettings {
    int brightnessB = 0;
    int contrastB = 16;
    int exposureB = -1;
    int focalB = 240;
    int saturationB = 90;
    int brightnessT = 0;
    int contrastT = 16;
    int exposureT = -1;
    int focalT = 240;
    int saturationT = 90;
};

// One camera's five values: camera 1 is the bottom camera, any other the top.
struct CamHalf {
    int brightness;
    int contrast;
    int exposure;
    int focal;
    int saturation;
};

inline CamHalf camHalf(const CamSettings &s, int camera)
{
    if (camera == 1)
        return {s.brightnessB, s.contrastB, s.exposureB, s.focalB, s.saturationB};
    return {s.brightnessT, s.contrastT, s.exposureT, s.focalT, s.saturationT};
}

inline void setCamHalf(CamSettings &s, int camera, const CamHalf &h)
{
    if (camera == 1) {
        s.brightnessB = h.brightness;
        s.contrastB = h.contrast;
        s.exposureB = h.exposure;
        s.focalB = h.focal;
        s.saturationB = h.saturation;
    } else {
        s.brightnessT = h.brightness;
        s.contrastT = h.contrast;
        s.exposureT = h.exposure;
        s.focalT = h.focal;
        s.saturationT = h.saturation;
    }
}

// The defaults with the given focus values.
inline CamSettings defaultCamSettings(int focalB, int focalT)
{
    CamSettings s;
    s.focalB = focalB;
    s.focalT = focalT;
    return s;
}
