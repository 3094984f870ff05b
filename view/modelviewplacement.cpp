/*
 * Fits the view's rectangle between the panels around it; with an unchanged frame, successive
 * steps change its width by 1 pixel, or by 5 at the wrap.
 */
#include "view/modelviewplacement.h"

QRect modelViewRect(const ModelViewFrame &frame, int resizeStep)
{
    const int left = frame.eqWidth + 50;
    const int top = frame.hintHeight + 39;
    const int right = frame.frameWidth - 67 + resizeStep;
    const int bottom = frame.frameHeight - frame.buttonsHeight - frame.statusHeight - 143;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int nextViewResizeStep(int resizeStep)
{
    return resizeStep >= 5 ? 0 : resizeStep + 1;
}
