#pragma once
// Crop rectangles of the camera previews in label pixels and as fractions of
// the label, and the standard start rectangles. No widgets: callers pass the
// label sizes.
#include "capture/cameracrop.h"

// A crop rectangle as fractions of a camera label's width and height.
struct ratioband {
    float ratio_pos_x = 0.0f;
    float ratio_pos_y = 0.0f;
    float ratio_frame_width = 0.0f;
    float ratio_frame_height = 0.0f;
};

struct CropRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Writes the rectangle into the first four fields; the shift fields keep
// their values.
void setCropRect(cameracrop &crop, const CropRect &rect);

// The rectangle over the label size, in single precision. A label without
// size gives zero fractions rather than a division by zero.
ratioband cropRatios(const CropRect &rect, int labelWidth, int labelHeight);

// The standard start rectangle of a preview: 4 pixels in from the left and
// the given top, as wide as the label less 8, with the pictures' 412:535
// aspect (integer arithmetic, truncating).
CropRect standardCropRect(int labelWidth, int top);

// Size of a camera picture after its turn to portrait.
constexpr int SensorPictureWidth = 1944;
constexpr int SensorPictureHeight = 2592;

// The crop rectangle in pixels of such a picture: each fraction times the
// picture's width or height in single precision, truncated toward zero; the
// shift fields are 0.
cameracrop sensorCrop(const ratioband &band);
