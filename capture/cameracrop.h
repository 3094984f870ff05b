#pragma once
// A crop region of one camera picture. The crop widgets hand it to the main
// window by value; the main window passes it inside QVariant to the picture
// savers and back to the crop widgets.
#include <QMetaType>
#include <QVariant>

struct cameracrop {
    int pos_x = 0;
    int pos_y = 0;
    int frame_width = 0;
    int frame_height = 0;
    int shift_x = 0;
    int shift_y = 0;
};

Q_DECLARE_METATYPE(cameracrop)

// Registers the record for queued connections; safe to call more than once.
void registerCameraCropType();

// The crop record a region signal carries; a variant that holds none and
// cannot be converted to one gives six zeros.
cameracrop cropFromVariant(const QVariant &region);
