#pragma once
// The palette's colour transform for one vertex colour (RGBA floats 0 to 1;
// alpha is left alone; the result is clamped to 0 to 1). Brightness,
// contrast and saturation are 0 to 100 with 50 neutral.
struct PaletteColour {
    float r;
    float g;
    float b;
};

PaletteColour applyPalette(PaletteColour colour, int brightness, int contrast, int saturation);
