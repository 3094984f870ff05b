#include "capture/cropregion.h"

#include <algorithm>

void setCropRect(cameracrop &crop, const CropRect &rect)
{
    crop.pos_x = rect.x;
    crop.pos_y = rect.y;
    crop.frame_width = rect.width;
    crop.frame_height = rect.height;
}

CropRect cropRectOf(const cameracrop &crop)
{
    return CropRect{crop.pos_x, crop.pos_y, crop.frame_width, crop.frame_height};
}

ratioband cropRatios(const CropRect &rect, int labelWidth, int labelHeight)
{
    ratioband r;
    if (labelWidth > 0) {
        r.ratio_pos_x = float(rect.x) / float(labelWidth);
        r.ratio_frame_width = float(rect.width) / float(labelWidth);
    }
    if (labelHeight > 0) {
        r.ratio_pos_y = float(rect.y) / float(labelHeight);
        r.ratio_frame_height = float(rect.height) / float(labelHeight);
    }
    return r;
}

static int scaled(float ratio, int size, float slack = 0.0f)
{
    // float * float, stored back to float before the truncation, so that no
    // wider intermediate changes the result.
    const float product = ratio * float(size);
    return static_cast<int>(product + slack);
}

CropRect labelCropRect(const ratioband &band, int labelWidth, int labelHeight)
{
    // A ratio taken of a whole pixel count must give that count back on the
    // same label: p / W * W lands just below p for about one value in thirty,
    // and plain truncation would move a region by a pixel each time it is
    // shown again. The slack is far above that rounding error (under 0.001
    // for labels below 8000 pixels) and far below a pixel.
    constexpr float slack = 1.0e-3f;
    return CropRect{scaled(band.ratio_pos_x, labelWidth, slack), scaled(band.ratio_pos_y, labelHeight, slack),
                    scaled(band.ratio_frame_width, labelWidth, slack),
                    scaled(band.ratio_frame_height, labelHeight, slack)};
}

CropRect standardCropRect(int labelWidth, int top)
{
    const int width = labelWidth - 8;
    return CropRect{4, top, width, width * 535 / 412};
}

CropRect normalisedCropRect(const CropRect &rect, int areaWidth, int areaHeight)
{
    // 64-bit so that a bogus record cannot overflow while it is put in order.
    qint64 left = rect.x, top = rect.y;
    qint64 right = left + rect.width, bottom = top + rect.height;  // one past the end
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    left = std::clamp<qint64>(left, 0, std::max(areaWidth, 0));
    right = std::clamp<qint64>(right, 0, std::max(areaWidth, 0));
    top = std::clamp<qint64>(top, 0, std::max(areaHeight, 0));
    bottom = std::clamp<qint64>(bottom, 0, std::max(areaHeight, 0));
    if (right <= left || bottom <= top)
        return CropRect{int(left), int(top), 0, 0};
    return CropRect{int(left), int(top), int(right - left), int(bottom - top)};
}

cameracrop sensorCrop(const ratioband &band)
{
    const CropRect scaledRect{scaled(band.ratio_pos_x, SensorPictureWidth), scaled(band.ratio_pos_y, SensorPictureHeight),
                              scaled(band.ratio_frame_width, SensorPictureWidth),
                              scaled(band.ratio_frame_height, SensorPictureHeight)};
    cameracrop crop;
    // A region of no size stands for the whole picture; it stays as it is.
    if (scaledRect.width != 0 || scaledRect.height != 0)
        setCropRect(crop, normalisedCropRect(scaledRect, SensorPictureWidth, SensorPictureHeight));
    else
        setCropRect(crop, scaledRect);
    crop.shift_x = 0;
    crop.shift_y = 0;
    return crop;
}

int topEdgeStep(int dy, int top, int bottom, int areaTop)
{
    const int lowest = areaTop - top;                        // up to the area's edge
    const int highest = bottom - MinimumCropSide + 1 - top;  // down to the minimum height
    return std::clamp(dy, std::min(lowest, 0), std::max(highest, 0));
}

int bottomEdgeStep(int dy, int top, int bottom, int areaBottom)
{
    const int lowest = top + MinimumCropSide - 1 - bottom;
    const int highest = areaBottom - bottom;
    return std::clamp(dy, std::min(lowest, 0), std::max(highest, 0));
}

bool rightGripStepAllowed(int x, int placedAt, int limit, int width)
{
    return placedAt - limit < x && x <= placedAt && width >= MinimumCropSide;
}

bool leftGripStepAllowed(int x, int placedAt, int limit, int width)
{
    return placedAt <= x && x < placedAt + limit && width >= MinimumCropSide;
}
