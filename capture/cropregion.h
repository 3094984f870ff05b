#pragma once
// Crop rectangles of the camera previews in label pixels and as fractions of
// the label, the standard start rectangles, the scaling to the full camera
// picture and the rules that keep a rectangle the user drags whole. No
// widgets: callers pass the label sizes.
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

    bool isEmpty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width - 1; }
    int bottom() const { return y + height - 1; }
};

inline bool operator==(const CropRect &a, const CropRect &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const CropRect &a, const CropRect &b) { return !(a == b); }

// Writes the rectangle into the first four fields; the shift fields keep
// their values.
void setCropRect(cameracrop &crop, const CropRect &rect);

// The first four fields of a crop record.
CropRect cropRectOf(const cameracrop &crop);

// The rectangle over the label size, in single precision. A label without
// size gives zero fractions rather than a division by zero.
ratioband cropRatios(const CropRect &rect, int labelWidth, int labelHeight);

// The fractions back in pixels of a label of the given size: each fraction
// times the width or height in single precision, truncated toward zero once
// a thousandth of a pixel is added, so that fractions of a whole pixel count
// give that count back on the same label.
CropRect labelCropRect(const ratioband &band, int labelWidth, int labelHeight);

// The standard start rectangle of a preview: 4 pixels in from the left and
// the given top, as wide as the label less 8, with the pictures' 412:535
// aspect (integer arithmetic, truncating).
CropRect standardCropRect(int labelWidth, int top);

// The rectangle with its edges in order (a negative width or height turns
// into the same span the other way round) and cut to the area of the given
// size. The result is empty when nothing of it lies inside.
CropRect normalisedCropRect(const CropRect &rect, int areaWidth, int areaHeight);

// Size of a camera picture after its turn to portrait.
constexpr int SensorPictureWidth = 1944;
constexpr int SensorPictureHeight = 2592;

// The crop rectangle in pixels of such a picture: each fraction times the
// picture's width or height in single precision, truncated toward zero, and
// kept inside the picture (fractions a label's rounding pushed past 1 would
// otherwise reach beyond it); the shift fields are 0.
cameracrop sensorCrop(const ratioband &band);

// Smallest width and height, in label pixels, that dragging leaves a crop
// rectangle: its two grips stay apart and it never turns inside out.
constexpr int MinimumCropSide = 14;

// How far a grip that moves the top or bottom edge may go. `top` and
// `bottom` are the rectangle's first and last row, `areaTop` and
// `areaBottom` the first and last row it must stay within; `dy` is the
// pointer's travel. The result is `dy` cut so that the edge stays inside the
// area and at least MinimumCropSide from the opposite edge.
int topEdgeStep(int dy, int top, int bottom, int areaTop);
int bottomEdgeStep(int dy, int top, int bottom, int areaBottom);

// Whether a side grip may move to `x`: a side edge moves only inwards from
// where its grip was last placed (`placedAt`), by less than `limit` pixels,
// and never closer than MinimumCropSide to the opposite edge. `width` is the
// rectangle's width after the step. A step outside these bounds is dropped.
bool rightGripStepAllowed(int x, int placedAt, int limit, int width);
bool leftGripStepAllowed(int x, int placedAt, int limit, int width);
