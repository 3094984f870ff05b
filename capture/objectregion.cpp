/*
 * Estimates a rectangle around the object in one picture, in two ways that share most steps. Both
 * convert the picture to three channels, fit ellipses to its long edge contours, reduce these to a
 * centre and a half width, and close the rectangle from that span and an upper edge. They differ
 * in the upper edge: one segments a reduced picture with grabCut, the other weighs per-row counts
 * of edge pixels against those of colourful blocks. The steps share no state and hand their
 * results on as values, so the edge search has to run before the ellipse selection and the
 * edge-row count.
 */
#include "capture/objectregion.h"

#include "app/logging.h"
#include "app/utils.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace objectregion {

namespace {

// Limits fitted to the upright full-size camera picture.
const int RightLimit = 1906;
const int BottomLine = 2573;
const int BottomLineFlag1 = 2493;
const int MarginAboveTop = 30;
const int MinContourPoints = 1000;
const int Reduction = 16;
const int BlockSize = 40;

// The contours of the edges, and the ellipses fitted to the long ones.
struct Edges {
    cv::Mat edges;
    std::size_t contourCount = 0;
    std::vector<EllipseFit> fits;
};

Edges findEdges(const cv::Mat &bgr)
{
    Edges result;
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    cv::GaussianBlur(grey, grey, cv::Size(7, 7), 2.0, 2.0, cv::BORDER_REFLECT_101);
    cv::Canny(grey, result.edges, 120, 60, 3, false);
    cv::Mat edges8;
    // findContours works on a copy, so the map kept in the result stays as Canny drew it for
    // edgeRows, whatever findContours does with its input.
    result.edges.convertTo(edges8, CV_8U);
    std::vector<std::vector<cv::Point>> contours;
    // CHAIN_APPROX_NONE keeps each pixel of a contour, so its size is a length in pixels and can
    // be held against MinContourPoints; a compressed chain would drop the points of straight runs.
    cv::findContours(edges8, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE, cv::Point());
    result.contourCount = contours.size();
    for (const auto &contour : contours) {
        if (contour.size() < std::size_t(MinContourPoints))
            continue;
        const cv::RotatedRect box = cv::fitEllipse(contour);
        result.fits.push_back({box.center.x, box.center.y, box.size.width, box.size.height});
    }
    return result;
}

// Grey or colourful by how far green lies from blue and red.
bool isGreyish(const uchar *bgr, int limit)
{
    const int b = bgr[0];
    const int g = bgr[1];
    const int r = bgr[2];
    // Blue and red are not compared with each other: with limit 14, blue 100, green 114 and red
    // 128 pass, though blue and red are 28 apart.
    return std::abs(g - b) <= limit && std::abs(g - r) <= limit;
}

// Per picture row: the edge pixels met from the left before the first one in
// mostly grey surroundings; rows with fewer than 4 count 0.
std::vector<int> edgeRows(const cv::Mat &bgr, const cv::Mat &edges, int *firstEdgeRow)
{
    const int rows = bgr.rows;
    const int cols = bgr.cols;
    std::vector<int> counts(std::size_t(rows), 0);
    *firstEdgeRow = -1;
    // The scan runs from column 30 to cols - 31, so 61 is the smallest width that leaves a column
    // to look at.
    if (cols < 61)
        return counts;

    // Grey neighbours of a 7 x 7 window from a summed-area table.
    cv::Mat grey(rows, cols, CV_8U);
    for (int r = 0; r < rows; ++r) {
        const uchar *p = bgr.ptr<uchar>(r);
        uchar *g = grey.ptr<uchar>(r);
        for (int c = 0; c < cols; ++c, p += 3)
            g[c] = isGreyish(p, 14) ? 1 : 0;
    }
    cv::Mat sums;
    cv::integral(grey, sums, CV_32S);

    for (int r = 0; r < rows; ++r) {
        const uchar *e = edges.ptr<uchar>(r);
        const int top = std::max(0, r - 3);
        const int bottom = std::min(rows - 1, r + 3);
        int n = 0;
        for (int c = 30; c <= cols - 31; ++c) {
            if (!e[c])
                continue;
            const int left = std::max(0, c - 3);
            const int right = std::min(cols - 1, c + 3);
            const int inWindow = (bottom - top + 1) * (right - left + 1);
            // The summed-area table has one more row and column than the picture, and an entry
            // covers the pixels strictly above and left of it. Hence the + 1 at the window's far
            // edges and none at the near ones.
            const int greyCount = sums.at<int>(bottom + 1, right + 1) - sums.at<int>(top, right + 1)
                                  - sums.at<int>(bottom + 1, left) + sums.at<int>(top, left);
            // A full window has 49 pixels, so 25 grey ones end the row and 24 do not. Edge pixels
            // further right are then left uncounted, even in colourful surroundings.
            if (greyCount > inWindow - greyCount)
                break;
            ++n;
            // Set by the first counted pixel, even in a row whose count is then cut to 0 for
            // having fewer than 4.
            if (*firstEdgeRow < 0)
                *firstEdgeRow = r;
        }
        counts[std::size_t(r)] = n < 4 ? 0 : n;
    }
    return counts;
}

}

std::vector<int> colourfulBlockRows(const cv::Mat &bgr)
{
    const int rows = bgr.rows;
    const int cols = bgr.cols;
    std::vector<int> colourRows(std::size_t(rows), 0);
    const int blockRows = rows / BlockSize;
    const int blockCols = cols / BlockSize;
    // One entry per block, the part-blocks at the right and bottom included,
    // so that each pixel lands in its own block.
    const int stride = blockCols + 1;
    const std::size_t blocks = std::size_t(blockRows + 1) * std::size_t(stride);
    std::vector<int> sumB(blocks, 0), sumG(blocks, 0), sumR(blocks, 0), count(blocks, 0);
    for (int r = 0; r < rows; ++r) {
        const uchar *p = bgr.ptr<uchar>(r);
        const std::size_t rowBase = std::size_t(r / BlockSize) * std::size_t(stride);
        for (int c = 0; c < cols; ++c, p += 3) {
            const std::size_t i = rowBase + std::size_t(c / BlockSize);
            sumB[i] += p[0];
            sumG[i] += p[1];
            sumR[i] += p[2];
            ++count[i];
        }
    }
    if (rows < BlockSize || cols < BlockSize)
        return colourRows;
    for (int br = 0; br < blockRows; ++br) {
        for (int bc = 0; bc < blockCols; ++bc) {
            const std::size_t i = std::size_t(br) * std::size_t(stride) + std::size_t(bc);
            // Only whole blocks get here, so count is 1600 and no division is by zero. A channel
            // sums to at most 1600 * 255 = 408000, well inside an int.
            const int b = sumB[i] / count[i];
            const int g = sumG[i] / count[i];
            const int red = sumR[i] / count[i];
            if (std::abs(g - b) > 20 || std::abs(g - red) > 20)
                ++colourRows[std::size_t(br * BlockSize)];
        }
    }
    return colourRows;
}

bool ellipseShapeAccepted(double width, double height, int flag)
{
    const double lo = flag == 0 ? 1.0 : 2.0;
    const double hi = flag == 0 ? 1.8 : 2.5;
    const double major = std::max(width, height);
    const double minor = std::min(width, height);
    // Multiplying instead of dividing keeps a zero minor axis harmless. Axes 1000 and 1700 pass
    // for flag 0, where the major may reach 1800, but fail for other flags, which ask for at least
    // 2000.
    return minor * lo <= major && major <= minor * hi;
}

EllipseSpan selectEllipses(const std::vector<EllipseFit> &fits, int cols, int flag)
{
    EllipseSpan span;
    const int halfLimit = cols / 2 - 30;
    std::vector<int> centresX;
    for (const EllipseFit &f : fits) {
        if (!ellipseShapeAccepted(f.width, f.height, flag))
            continue;
        // At 1944 columns the whole-number bounds are 777 and 1166, both included.
        if (f.cx < (2 * cols) / 5 || f.cx > (3 * cols) / 5)
            continue;
        if (f.height * 0.5 > halfLimit)
            continue;
        centresX.push_back(int(f.cx));
    }
    span.firstPassCentres = int(centresX.size());

    double mean = 0;
    double deviation = 0;
    if (!centresX.empty()) {
        for (int x : centresX)
            mean += x;
        mean /= double(centresX.size());
        double squares = 0;
        for (int x : centresX)
            squares += (x - mean) * (x - mean);
        // Centres 960, 970 and 980 give mean 970 and deviation about 8.2, so only 970 lies in the
        // band; 960 and 980 alone give deviation 10 and both stay. With no centres the band is
        // just 0.
        deviation = std::sqrt(squares / double(centresX.size()));
    }

    for (const EllipseFit &f : fits) {
        if (!ellipseShapeAccepted(f.width, f.height, flag))
            continue;
        // The band comes from whole-pixel centres, so the centre is tested in
        // whole pixels too: a lone ellipse must fall inside its own band.
        const int centre = int(f.cx);
        if (centre < mean - deviation || centre > mean + deviation)
            continue;
        span.sumX = int(float(span.sumX) + float(f.cx));
        ++span.count;
        const double half = f.height * 0.5;
        // The second pass does not repeat the first one's size test, so an ellipse too large for
        // this condition still adds to the centre sum and count but not to the width.
        if (half > span.maxHalf && half < halfLimit && f.cx + half < cols)
            span.maxHalf = int(half);
    }
    return span;
}

int topOfSegmentedPicture(const cv::Mat &onWhite, int cols, int rows)
{
    // The width bounds the rows examined and the height the columns; kept
    // inside the reduced picture, so no pixel of the next row is read as one
    // of this row.
    const int lastRow = std::min(cols / Reduction, onWhite.rows);
    // A 1944 x 2592 picture is reduced to 121 x 162, so rows and columns 0 to 120 are examined.
    const int lastCol = std::min(rows / Reduction, onWhite.cols);
    int top = -1;
    for (int i = 0; i < lastRow; ++i) {
        const cv::Vec3b *p = onWhite.ptr<cv::Vec3b>(i);
        for (int j = 0; j < lastCol; ++j) {
            // A channel at full white is the white background showing.
            if (p[j][0] == 255 || p[j][1] == 255 || p[j][2] == 255)
                continue;
            if (i == 0) {
                top = 0;
                break;
            }
            return Reduction * i;
        }
    }
    return top;
}

int topFromRows(const std::vector<int> &edgeCount, const std::vector<int> &colourRows, int firstEdgeRow, int cols)
{
    const int rows = int(edgeCount.size());
    int edgeTop = firstEdgeRow;
    int colourTop = 0;
    if (rows >= 101) {
        int seen = 0;
        for (int r = 100; r < rows; ++r) {
            // The eleven rows need not adjoin. If rows 400 to 410 all have edges, the eleventh is
            // 410 and the edge top 395; with fewer than eleven, the first edge row stands.
            if (edgeCount[std::size_t(r)] != 0 && ++seen == 11) {
                edgeTop = r - 15;
                break;
            }
        }
        const int colourful = cols / 240;
        seen = 0;
        for (int r = 100; r < rows; ++r) {
            // Entries are nonzero only at multiples of 40. At 1944 columns a row needs 8 colourful
            // blocks; if rows 400 and 440 are the first two to have them, the colour top is 425.
            if (colourRows[std::size_t(r)] >= colourful && ++seen == 2) {
                colourTop = r - 15;
                break;
            }
        }
    }
    // A colour top not found is 0 and so beats any positive edge top. An edge top of -1 beats it
    // in turn and makes closeRegion report nothing found.
    if (edgeTop > colourTop) {
        qCDebug(lcCamera) << "Choose Color";
        return colourTop;
    }
    qCDebug(lcCamera) << "Choose Edge";
    return edgeTop;
}

Region closeRegion(const EllipseSpan &span, int top, int flag, bool limitWidth)
{
    Region r;
    // Without an ellipse there is no horizontal extent.
    const int centre = span.count > 0 ? int(double(span.sumX) / double(span.count)) : 0;
    r.x = centre - span.maxHalf;
    r.y = top - MarginAboveTop;
    r.w = 2 * span.maxHalf;
    // With centre 970 and half width 940, x is 30 and the right side 1910, so the width shrinks
    // from 1880 to 1876 and ends at 1906.
    if (limitWidth && r.x + r.w >= RightLimit + 1)
        r.w = RightLimit - r.x;
    // Measured from y, so the lower side stays put: top 400 gives y 370 and height 2203, or 2123
    // with flag 1.
    r.h = (flag == 1 ? BottomLineFlag1 : BottomLine) - r.y;
    r.found = span.count > 0 && top >= 0;
    return r;
}

}

using namespace objectregion;

namespace {

bool refuse(int &x, int &y, int &w, int &h)
{
    x = y = w = h = 0;
    return false;
}

bool writeRegion(const Region &r, int &x, int &y, int &w, int &h)
{
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
    return r.found;
}

cv::Mat threeChannels(const QImage &picture)
{
    cv::Mat bgr = QImageToCvMat(picture, true);
    // The later steps walk the rows three bytes per pixel, so any other type would be misread. The
    // empty matrix tells the caller to refuse.
    if (bgr.empty() || bgr.type() != CV_8UC3) {
        qCWarning(lcCamera) << "object region: the picture is not a three-channel picture" << picture.format();
        return cv::Mat();
    }
    return bgr;
}

}

bool AutoSelectObject_fromMat2(const QImage &picture, int flag, int &x, int &y, int &w, int &h)
{
    const cv::Mat bgr = threeChannels(picture);
    if (bgr.empty())
        return refuse(x, y, w, h);
    const int cols = bgr.cols;
    const int rows = bgr.rows;

    int top = -1;
    try {
        const Edges edges = findEdges(bgr);
        const EllipseSpan span = selectEllipses(edges.fits, cols, flag);

        cv::Mat reduced;
        cv::resize(bgr, reduced, cv::Size(cols / Reduction, rows / Reduction), 0, 0, cv::INTER_LINEAR);
        // In reduced pixels. grabCut takes all outside the rectangle as certain background, so a
        // top found with flag 0 is at least 28 * 16 = 448, and 288 with other flags.
        const cv::Rect seed(12, flag == 0 ? 28 : 18, 95, 131);
        cv::Mat mask, background, foreground;
        cv::grabCut(reduced, mask, seed, background, foreground, 1, cv::GC_INIT_WITH_RECT);
        cv::Mat object;
        // Starting from a rectangle, grabCut marks its object pixels as probable foreground and
        // none as certain, so this one value selects the whole object.
        cv::compare(mask, cv::GC_PR_FGD, object, cv::CMP_EQ);
        cv::Mat onWhite(reduced.size(), CV_8UC3, cv::Scalar(255, 255, 255));
        reduced.copyTo(onWhite, object);
        top = topOfSegmentedPicture(onWhite, cols, rows);

        return writeRegion(closeRegion(span, top, flag, true), x, y, w, h);
    } catch (const cv::Exception &e) {
        // A picture too small for the segmentation rectangle leaves it
        // without background or object samples.
        qCWarning(lcCamera) << "object region: segmentation failed:" << e.what();
        return refuse(x, y, w, h);
    }
}

bool AutoSelectObject_fromMat(const QImage &picture, int flag, int &x, int &y, int &w, int &h)
{
    qCDebug(lcCamera) << "Before convert";
    const cv::Mat bgr = threeChannels(picture);
    if (bgr.empty())
        return refuse(x, y, w, h);
    qCDebug(lcCamera) << "After convert";
    const int cols = bgr.cols;

    const std::vector<int> colourRows = colourfulBlockRows(bgr);
    const Edges edges = findEdges(bgr);
    qCDebug(lcCamera) << "contours.size() " << edges.contourCount;
    int firstEdgeRow = -1;
    // Needs the edge map from findEdges, and sets firstEdgeRow, which topFromRows falls back on.
    const std::vector<int> edgeCount = edgeRows(bgr, edges.edges, &firstEdgeRow);
    const int top = topFromRows(edgeCount, colourRows, firstEdgeRow, cols);

    const EllipseSpan span = selectEllipses(edges.fits, cols, flag);
    qCDebug(lcCamera) << "tempCenter.size() " << span.firstPassCentres;

    const Region region = closeRegion(span, top, flag, false);
    qCDebug(lcCamera) << "Mark rx " << region.x;
    qCDebug(lcCamera) << "Mark ry " << region.y;
    qCDebug(lcCamera) << "Mark rw " << region.w;
    qCDebug(lcCamera) << "Mark rh " << region.h;
    return writeRegion(region, x, y, w, h);
}
