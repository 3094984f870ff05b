#pragma once
// Arithmetic of the main window's absolute layout: the window size chosen
// from the screen, the reference size of a layout pass, the camera-box
// factors and the default crop rectangles. No widgets here, so every number
// can be checked without a window.
#include <QRect>
#include <QSize>
#include <QVector>

namespace layoutmath {

// The form's design canvas; the window keeps this aspect ratio when it has to
// be smaller than the canvas.
constexpr int DesignWidth = 1366;
constexpr int DesignHeight = 768;

// The smallest main window; the layout is never computed for less.
constexpr int MinimumWindowWidth = 1006;
constexpr int MinimumWindowHeight = 648;

// The frame of the window is larger than its layout area by this much.
constexpr int FrameMargin = 18;

struct GoldenSize {
    QSize size;
    // Every candidate the rule tried, first to last (for the debug log).
    QVector<QSize> passes;
};

// Window size for a screen whose available area is width x height: the design
// canvas on screens of at least 1512 x 850, otherwise the largest 1366:768
// size whose height is 100 below the screen's, stepped down by 10 until the
// width fits. Screens too small to give a positive size get the minimum
// window size instead of an empty one.
GoldenSize goldenWindowSize(int availWidth, int availHeight);

// Reference size of the layout: the screen's available area for the default
// layout, the frame less its margin for a resize. Both are held at least at
// the minimum window's layout area, so that no widget ever gets an empty or
// negative rectangle.
QSize defaultLayoutReference(int availWidth, int availHeight);
QSize resizeLayoutReference(const QSize &frameSize);
QSize minimumLayoutReference();

// Scale factors of the two camera boxes inside a centre box of cw x ch:
// c scales the boxes, d the horizontal and b the vertical margins.
struct CameraBoxFactors {
    float b = 1.0f;
    float c = 1.0f;
    float d = 1.0f;
};
CameraBoxFactors cameraBoxFactors(int centreWidth, int centreHeight);

// The camera boxes placed with those factors.
QRect cameraBox1(const CameraBoxFactors &f);
QRect cameraBox2(const CameraBoxFactors &f);

// A crop rectangle in label pixels and as fractions of the label's size.
struct CropRatios {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
struct DefaultCrop {
    QRect pixels;
    CropRatios ratios;
};

// Default crop of camera image 1 (anchored at its top) and of camera image 2
// (anchored at its bottom) for labels of the given sizes.
DefaultCrop defaultCrop1(const QSize &label);
DefaultCrop defaultCrop2(const QSize &label);

}
