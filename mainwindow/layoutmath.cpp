#include "mainwindow/layoutmath.h"

#include "capture/cropregion.h"

#include <QtGlobal>

namespace layoutmath {

GoldenSize goldenWindowSize(int availWidth, int availHeight)
{
    GoldenSize result;
    if (availHeight >= 850 && availWidth >= 1512) {
        result.size = QSize(DesignWidth, DesignHeight);
        result.passes.append(result.size);
        return result;
    }
    // 64-bit while stepping: a bogus screen report must not overflow.
    qint64 h = qint64(availHeight) - 100;
    qint64 w = h * DesignWidth / DesignHeight;
    result.passes.append(QSize(int(w), int(h)));
    while (w > availWidth && h > 0) {
        h -= 10;
        w = h * DesignWidth / DesignHeight;
        result.passes.append(QSize(int(w), int(h)));
    }
    if (h < 1 || w < 1) {
        // No usable screen size: the window opens at its minimum instead.
        result.size = QSize(MinimumWindowWidth, MinimumWindowHeight);
    } else {
        result.size = QSize(int(w), int(h));
    }
    return result;
}

QSize minimumLayoutReference()
{
    return QSize(MinimumWindowWidth - FrameMargin, MinimumWindowHeight - FrameMargin);
}

QSize defaultLayoutReference(int availWidth, int availHeight)
{
    return QSize(availWidth, availHeight).expandedTo(minimumLayoutReference());
}

QSize resizeLayoutReference(const QSize &frameSize)
{
    return QSize(frameSize.width() - FrameMargin, frameSize.height() - FrameMargin)
        .expandedTo(minimumLayoutReference());
}

CameraBoxFactors cameraBoxFactors(int centreWidth, int centreHeight)
{
    // Single precision, in this order, so that the boxes land on the same
    // pixels on every platform.
    const float cw = float(centreWidth);
    const float ch = float(centreHeight);
    CameraBoxFactors f;
    f.b = (0.5f * ch - 175.0f) / 138.0f;
    f.c = (ch - 44.0f * f.b) / 582.0f;
    f.d = (cw - 840.0f * f.c) / 288.0f;
    if (double(f.d) <= 0.1) {
        // Too narrow for the height: the side margins shrink to a tenth and
        // the vertical margins take up what the boxes leave.
        f.d = 0.1f;
        f.c = (cw - 28.8f) / 840.0f;
        f.b = (ch - 582.0f * f.c) / 44.0f;
    }
    return f;
}

static int t(float v)
{
    return int(v);
}

QRect cameraBox1(const CameraBoxFactors &f)
{
    return QRect(t(140.0f * f.d), t(20.0f * f.b), t(420.0f * f.c), t(582.0f * f.c));
}

QRect cameraBox2(const CameraBoxFactors &f)
{
    return QRect(t(192.0f * f.d + 420.0f * f.c), t(20.0f * f.b), t(420.0f * f.c), t(582.0f * f.c));
}

static CropRatios ratiosOf(const QRect &r, const QSize &label)
{
    // An empty label gives an all-zero crop rather than a division by zero.
    const ratioband b = cropRatios(CropRect{r.x(), r.y(), r.width(), r.height()}, label.width(), label.height());
    return CropRatios{b.ratio_pos_x, b.ratio_pos_y, b.ratio_frame_width, b.ratio_frame_height};
}

DefaultCrop defaultCrop1(const QSize &label)
{
    // The standard crop, at least one pixel wide on a narrow label.
    const CropRect standard = standardCropRect(qMax(label.width(), 9), 4);
    DefaultCrop crop;
    crop.pixels = QRect(standard.x, standard.y, standard.width, standard.height);
    crop.ratios = ratiosOf(crop.pixels, label);
    return crop;
}

DefaultCrop defaultCrop2(const QSize &label)
{
    const int fw = qMax(label.width() - 8, 1);
    const int fh = qMax(fw * 466 / 412, 1);
    DefaultCrop crop;
    crop.pixels = QRect(4, label.height() - 4 - fh, fw, fh);
    crop.ratios = ratiosOf(crop.pixels, label);
    return crop;
}

}
