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
    // A high contrast pushes channels past the ends; they stop there
    // instead of wrapping round when the colour is stored as bytes.
    auto channel = [contrastFactor](float c) {
        const double v = (c / 255.0f - 0.5) * contrastFactor + 0.5;
        return static_cast<float>(v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v));
    };
    return PaletteColour{channel(rgb.r), channel(rgb.g), channel(rgb.b)};
}
