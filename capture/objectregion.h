#pragma once
// Suggested crop rectangles around the object standing on the turntable,
// estimated from one upright camera picture. The left edge and the width come
// from ellipses fitted to long edge contours (the turntable's rim seen at an
// angle); the upper edge from the object itself; the rectangle closes at a
// fixed bottom line. Coordinates are pixels of the full-size picture after its
// quarter turn (1944 wide, 2592 high), like a camera's crop region; the fixed
// limits below (the right limit 1906, the bottom lines 2573 and 2493) are for
// that size.
//
// The flag chooses the accepted ellipse shape and the segmentation rectangle
// (0, or 1 for any other value) and the bottom line (1, or 0 for any other
// value).
//
// Both functions write all four outputs in every case and touch no file.
// They return false when no region was found:
//  - no ellipse passed the selection: x = 0 and w = 0;
//  - no upper edge was found: top is -1, so y = -31 and h = 2604 (2524 with
//    flag 1);
//  - the picture does not convert to three 8-bit channels (only 32-bit RGB
//    and 24-bit RGB pictures do) or is too small to segment: all four are 0.
#include <QImage>

#include <opencv2/core.hpp>

#include <vector>

// Upper edge by foreground segmentation of a picture reduced sixteen times.
// The width is kept inside the right limit.
bool AutoSelectObject_fromMat2(const QImage &picture, int flag, int &x, int &y, int &w, int &h);

// Upper edge from rows of edges in colourful surroundings and from rows of
// colourful 40 x 40 blocks, whichever comes first; a picture without two
// colourful block rows below row 100 gets the top 0. The width is not limited.
bool AutoSelectObject_fromMat(const QImage &picture, int flag, int &x, int &y, int &w, int &h);

// The steps the two finders share, open for tests.
namespace objectregion {

// An ellipse fitted to one edge contour (cv::fitEllipse's centre and size).
struct EllipseFit {
    double cx = 0;
    double cy = 0;
    double width = 0;
    double height = 0;
};

// The horizontal extent the accepted ellipses give.
struct EllipseSpan {
    int sumX = 0;     // sum of the accepted centres' x
    int count = 0;    // number of accepted ellipses
    int maxHalf = 0;  // the largest accepted half height
    int firstPassCentres = 0;
};

// Major over minor axis within [1.0, 1.8] for flag 0, [2.0, 2.5] otherwise.
bool ellipseShapeAccepted(double width, double height, int flag);

// Two passes over the fits of the contours with at least 1000 points, in
// contour order: the first keeps centres in the middle fifth of the picture
// and gives the band (mean plus or minus the standard deviation of their x);
// the second sums the ellipses of accepted shape whose centre lies in the
// band. `cols` is the picture width.
EllipseSpan selectEllipses(const std::vector<EllipseFit> &fits, int cols, int flag);

// The first row (after row 0) of a reduced picture on white that holds a
// pixel with no channel at 255, times 16; 0 when only row 0 holds one, -1
// when none does. Rows below cols / 16 and columns below rows / 16 of the
// full-size picture are examined, as far as the reduced picture reaches.
int topOfSegmentedPicture(const cv::Mat &onWhite, int cols, int rows);

// Per picture row of a three-channel picture: how many whole 40 x 40 blocks
// starting on that row are colourful on average (green more than 20 away
// from blue or red). The part-blocks at the right and bottom are not judged.
std::vector<int> colourfulBlockRows(const cv::Mat &bgr);

// The upper edge from the per-row edge counts and colourful-block counts
// (one entry per picture row) and the first row with an accepted edge pixel
// (-1 when none): whichever of the edge top and the colour top is smaller.
int topFromRows(const std::vector<int> &edgeCount, const std::vector<int> &colourRows, int firstEdgeRow, int cols);

struct Region {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool found = false;
};

// The rectangle from the ellipse span and the upper edge; `limitWidth` keeps
// x + w inside the right limit.
Region closeRegion(const EllipseSpan &span, int top, int flag, bool limitWidth);

}
