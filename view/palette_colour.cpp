#include "view/palette_colour.h"

#include "app/utils.h"

PaletteColour applyPalette(PaletteColour colour, int brightness, int contrast, int saturation)
{
    _HSV hsv = RGBToHSV(_RGB{colour.r * 255.0f, colour.g * 255.0f, colour.b * 255.0f});
    hsv.s *= saturation / 100.0 * 2.0;
    hsv.v *= brightness / 100.0 + 0.5;
    if (hsv.s > 1.0)
        hsv.s = 1.0;
    if (hsv.v > 1.0)
        hsv.v = 1.0;
    const _RGB rgb = HSVToRGB(hsv);
    const double contrastFactor = contrast / 100.0 + 0.5;
    auto channel = [contrastFactor](float c) {
        return static_cast<float>((c / 255.0 - 0.5) * contrastFactor + 0.5);
    };
    return PaletteColour{channel(rgb.r), channel(rgb.g), channel(rgb.b)};
}
