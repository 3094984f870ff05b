#include "capture/cropregion.h"

void setCropRect(cameracrop &crop, const CropRect &rect)
{
    crop.pos_x = rect.x;
    crop.pos_y = rect.y;
    crop.frame_width = rect.width;
    crop.frame_height = rect.height;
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

CropRect standardCropRect(int labelWidth, int top)
{
    const int width = labelWidth - 8;
    return CropRect{4, top, width, width * 535 / 412};
}

cameracrop sensorCrop(const ratioband &band)
{
    cameracrop crop;
    crop.pos_x = static_cast<int>(band.ratio_pos_x * float(SensorPictureWidth));
    crop.pos_y = static_cast<int>(band.ratio_pos_y * float(SensorPictureHeight));
    crop.frame_width = static_cast<int>(band.ratio_frame_width * float(SensorPictureWidth));
    crop.frame_height = static_cast<int>(band.ratio_frame_height * float(SensorPictureHeight));
    crop.shift_x = 0;
    crop.shift_y = 0;
    return crop;
}
