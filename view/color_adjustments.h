#pragma once
// One palette step: brightness, contrast and saturation, each 0 to 100 with
// 50 neutral.
struct Color_Adjustments {
    int brightness = 50;
    int contrast = 50;
    int saturation = 50;
};

inline bool operator==(const Color_Adjustments &a, const Color_Adjustments &b)
{
    return a.brightness == b.brightness && a.contrast == b.contrast && a.saturation == b.saturation;
}
