#include "scan/reconstruction/silhouette.h"

#include "scan/reconstruction/maskruns.h"
#include "scan/reconstruction/turntablelook.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace recon {

namespace {

// Lightness counts a quarter as much as colour (squared distances), so a
// shadow's darkening alone does not make an object.
constexpr float LightnessWeight = 0.25f;
// Colour distance (8-bit Lab) above which a pixel belongs to the object; the
// background's own noise can raise it.
constexpr float MinThreshold = 20.0f;
constexpr float NoiseFactor = 5.0f;
// Rows of a picture converted to Lab at a time.
constexpr int LabStripRows = 32;
// Width of the neighbourhood whose strongest contrast sets the edge.
constexpr int EdgeWindow = 5;
// Components smaller than this share of the largest one are specks.
constexpr double SpeckShare = 0.01;
// An object must cover at least this share of the picture to count.
constexpr double MinObjectShare = 0.0005;

// Pixels of the picture's outer ring (one twentieth of its size wide).
template<typename Pixel, typename Visit>
void forBorder(const cv::Mat &picture, Visit visit)
{
    const int border = std::max(1, std::min(picture.rows, picture.cols) / 20);
    for (int y = 0; y < picture.rows; ++y) {
        const Pixel *row = picture.ptr<Pixel>(y);
        const bool edgeRow = y < border || y >= picture.rows - border;
        for (int x = 0; x < picture.cols; ++x)
            if (edgeRow || x < border || x >= picture.cols - border)
                visit(row[x]);
    }
}

float median(std::vector<float> &values)
{
    const auto middle = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

cv::Vec3f medianOfBorder(const cv::Mat &lab)
{
    std::vector<float> ch[3];
    forBorder<cv::Vec3f>(lab, [&](const cv::Vec3f &p) {
        for (int c = 0; c < 3; ++c)
            ch[c].push_back(p[c]);
    });
    return cv::Vec3f(median(ch[0]), median(ch[1]), median(ch[2]));
}

// Weighted squared colour distance of every pixel to the background model
// (on the small picture).
cv::Mat distanceToBackground(const cv::Mat &lab, const cv::Mat &background)
{
    cv::Mat dist(lab.size(), CV_32F);
    for (int y = 0; y < lab.rows; ++y) {
        const cv::Vec3f *p = lab.ptr<cv::Vec3f>(y);
        const cv::Vec3f *b = background.ptr<cv::Vec3f>(y);
        float *d = dist.ptr<float>(y);
        for (int x = 0; x < lab.cols; ++x)
            d[x] = colourDistance2(cv::Vec3f(p[x][0], p[x][1], p[x][2]), b[x]);
    }
    return dist;
}

// Shrink of the picture the background model is worked out on, beside the
// small picture: the model is smooth over an eighth of the picture, so a
// picture four times smaller still holds it.
constexpr int ModelShrink = 4;

// The background's colour everywhere, smoothly filled in under the object
// from the pixels around it (normalised convolution, on a picture smaller
// still than the small one, brought back to the small one's size).
cv::Mat backgroundModel(const cv::Mat &smallLab, const cv::Mat &smallObject, const cv::Vec3f &fallback)
{
    cv::Mat weight;
    smallObject.convertTo(weight, CV_32F, -1.0 / 255.0, 1.0);
    std::vector<cv::Mat> ch;
    cv::split(smallLab, ch);
    const cv::Size tiny(std::max(1, smallLab.cols / ModelShrink), std::max(1, smallLab.rows / ModelShrink));
    const double sigma = std::max(tiny.width, tiny.height) / 8.0;
    const auto smoothed = [&tiny, sigma](const cv::Mat &small) {
        cv::Mat reduced, blurred;
        cv::resize(small, reduced, tiny, 0, 0, cv::INTER_AREA);
        cv::GaussianBlur(reduced, blurred, cv::Size(), sigma, sigma, cv::BORDER_REPLICATE);
        return blurred;
    };
    const cv::Mat weightBlur = smoothed(weight);
    cv::Mat tinyModel(tiny, CV_32FC3);
    std::vector<cv::Mat> blurred(3);
    for (int c = 0; c < 3; ++c)
        blurred[c] = smoothed(ch[c].mul(weight));
    for (int y = 0; y < tiny.height; ++y) {
        for (int x = 0; x < tiny.width; ++x) {
            const float w = weightBlur.at<float>(y, x);
            cv::Vec3f &m = tinyModel.at<cv::Vec3f>(y, x);
            for (int c = 0; c < 3; ++c)
                m[c] = w > 0.05f ? blurred[c].at<float>(y, x) / w : fallback[c];
        }
    }
    cv::Mat model;
    cv::resize(tinyModel, model, smallLab.size(), 0, 0, cv::INTER_LINEAR);
    return model;
}

// Per-thread buffers: the pictures of a series all have one size, so each
// worker allocates its working pictures once instead of once per picture.
struct Workspace {
    cv::Mat lab;
    std::vector<int> columnAt, rowAt;
    std::vector<float> columnWeight, rowWeight;
    cv::Mat columnSpot, rowSpot;
    std::vector<int> spotOfColumn;
    std::vector<std::uint8_t> inDomain;
    cv::Mat labPlanes[3];
    std::vector<float> backgroundRows, turntableRows, smallRow;
    cv::Mat distance, nearest;
    cv::Mat framed;
    MaskRuns runs;
};

Workspace &workspace()
{
    thread_local Workspace w;
    return w;
}

// A part of `size` of a buffer that only grows: the regions of a series'
// pictures differ in size, and fresh memory is slow to come by.
cv::Mat within(cv::Mat &buffer, cv::Size size, int type)
{
    if (buffer.type() != type || buffer.cols < size.width || buffer.rows < size.height)
        buffer.create(std::max(buffer.rows, size.height), std::max(buffer.cols, size.width), type);
    return buffer(cv::Rect(cv::Point(0, 0), size));
}

// The spot of a small picture that nearest-neighbour warping by `scale` and
// `offset` (cv::warpAffine, the picture's pixel x at the small picture's
// x * scale + offset) takes for each of `count` pixels, the edge spot beyond
// the edges: worked out by warping the spots' own numbers, so that it is the
// warp's own rounding.
void nearestSpots(int count, double scale, double offset, int smallCount, cv::Mat &spots)
{
    cv::Mat numbers(1, smallCount, CV_32F);
    for (int i = 0; i < smallCount; ++i)
        numbers.at<float>(0, i) = float(i);
    cv::warpAffine(numbers, spots, cv::Matx23d(scale, 0.0, offset, 0.0, 0.0, 0.0), cv::Size(count, 1),
                   cv::INTER_NEAREST | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
}

// The colour distance (colourDistance2) of each of a row's pixels, given as
// planes of lightness and both colour axes, to a model that lies `weight` of
// the way from the model row `first` to `second` (planes too): everywhere,
// or the nearer one of it and `distance` where the row is `within`.
void rowDistances(size_t width, const std::uint8_t *const plane[3], const float *__restrict first,
                  const float *__restrict second, float weight, const std::uint8_t *__restrict within,
                  float *__restrict distance)
{
    const std::uint8_t *__restrict l = plane[0];
    const std::uint8_t *__restrict a = plane[1];
    const std::uint8_t *__restrict b = plane[2];
    const float *__restrict firstL = first, *__restrict firstA = first + width, *__restrict firstB = first + 2 * width;
    const float *__restrict secondL = second, *__restrict secondA = second + width,
                            *__restrict secondB = second + 2 * width;
    const auto at = [&](size_t x) {
        const float dl = float(l[x]) - (firstL[x] + weight * (secondL[x] - firstL[x]));
        const float da = float(a[x]) - (firstA[x] + weight * (secondA[x] - firstA[x]));
        const float db = float(b[x]) - (firstB[x] + weight * (secondB[x] - firstB[x]));
        return LightnessWeight * dl * dl + da * da + db * db;
    };
    if (!within) {
        for (size_t x = 0; x < width; ++x)
            distance[x] = at(x);
        return;
    }
    for (size_t x = 0; x < width; ++x)
        if (within[x])
            distance[x] = std::min(distance[x], at(x));
}

} // namespace

float colourDistance2(const cv::Vec3f &p, const cv::Vec3f &b)
{
    const float dl = p[0] - b[0];
    const float da = p[1] - b[1];
    const float db = p[2] - b[2];
    return LightnessWeight * dl * dl + da * da + db * db;
}

PictureLook lookAtPicture(const cv::Mat &bgr, cv::Size small)
{
    CV_Assert(bgr.type() == CV_8UC3 && !bgr.empty());
    PictureLook look;
    // The background model is worked out on a small picture: first against
    // the border's colour, then against a background that may change across
    // the picture (the light falls off towards the corners).
    cv::Mat smallBgr, smallLab;
    cv::resize(bgr, smallBgr, small, 0, 0, cv::INTER_AREA);
    cv::cvtColor(smallBgr, look.lab, cv::COLOR_BGR2Lab);
    look.lab.convertTo(smallLab, CV_32FC3);
    const cv::Vec3f borderColour = medianOfBorder(smallLab);

    // The threshold rises with the background's own spread along the border
    // of the picture as decoded (its median, so that an object reaching the border
    // does not count).
    // The thread's own buffers, kept from picture to picture.
    thread_local std::vector<float> borderDist;
    thread_local cv::Mat stripStore;
    borderDist.clear();
    const int border = std::max(1, std::min(bgr.rows, bgr.cols) / 20);
    const cv::Rect strips[] = {{0, 0, bgr.cols, border},
                               {0, bgr.rows - border, bgr.cols, border},
                               {0, border, border, std::max(0, bgr.rows - 2 * border)},
                               {bgr.cols - border, border, border, std::max(0, bgr.rows - 2 * border)}};
    for (const cv::Rect &strip : strips) {
        if (strip.area() <= 0)
            continue;
        cv::Mat stripLab = within(stripStore, strip.size(), CV_8UC3);
        cv::cvtColor(bgr(strip), stripLab, cv::COLOR_BGR2Lab);
        for (int y = 0; y < stripLab.rows; ++y) {
            const cv::Vec3b *row = stripLab.ptr<cv::Vec3b>(y);
            for (int x = 0; x < stripLab.cols; ++x)
                borderDist.push_back(colourDistance2(cv::Vec3f(row[x][0], row[x][1], row[x][2]), borderColour));
        }
    }
    const float threshold = std::max(MinThreshold, NoiseFactor * std::sqrt(median(borderDist)));
    look.threshold2 = threshold * threshold;

    cv::Mat model(small, CV_32FC3, cv::Scalar(borderColour));
    for (int pass = 0; pass < 2; ++pass) {
        cv::Mat smallObject = distanceToBackground(smallLab, model) > look.threshold2;
        cv::dilate(smallObject, smallObject, cv::Mat(), cv::Point(-1, -1), 2);
        model = backgroundModel(smallLab, smallObject, borderColour);
    }
    model.convertTo(look.background, CV_8UC3);
    return look;
}

// A thin part averaged into its spot still differs by a sixteenth of the
// threshold (squared).
cv::Rect objectRegion(cv::Size picture, const PictureLook &look, const TurntableLook *turntable)
{
    constexpr float Faint = 1.0f / 16.0f;
    constexpr int MarginSpots = 2;
    const float faint2 = Faint * look.threshold2;
    int x0 = look.lab.cols, y0 = look.lab.rows, x1 = -1, y1 = -1;
    for (int y = 0; y < look.lab.rows; ++y) {
        const cv::Vec3b *p = look.lab.ptr<cv::Vec3b>(y);
        const cv::Vec3b *b = look.background.ptr<cv::Vec3b>(y);
        const cv::Vec3b *t = turntable ? turntable->lab.ptr<cv::Vec3b>(y) : nullptr;
        const std::uint8_t *inDomain = turntable ? turntable->domain.ptr<std::uint8_t>(y) : nullptr;
        for (int x = 0; x < look.lab.cols; ++x) {
            const cv::Vec3f colour(p[x][0], p[x][1], p[x][2]);
            if (colourDistance2(colour, cv::Vec3f(b[x][0], b[x][1], b[x][2])) <= faint2)
                continue;
            if (inDomain && inDomain[x] && colourDistance2(colour, cv::Vec3f(t[x][0], t[x][1], t[x][2])) <= faint2)
                continue;
            if (turntable && showsStillRim(*turntable, x, y, colour))
                continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0)
        return cv::Rect();
    const double sx = double(picture.width) / look.lab.cols;
    const double sy = double(picture.height) / look.lab.rows;
    const cv::Rect spots(cv::Point(int(std::floor((x0 - MarginSpots) * sx)), int(std::floor((y0 - MarginSpots) * sy))),
                         cv::Point(int(std::ceil((x1 + 1 + MarginSpots) * sx)), int(std::ceil((y1 + 1 + MarginSpots) * sy))));
    return spots & cv::Rect(cv::Point(0, 0), picture);
}

SilhouetteStatus segmentSilhouette(const cv::Mat &bgr, cv::Point origin, cv::Size pictureSize,
                                   const cv::Rect &objectPart, const PictureLook &look, const TurntableLook &turntable,
                                   cv::Mat &mask, cv::Point &maskOrigin)
{
    CV_Assert(bgr.type() == CV_8UC3 && !bgr.empty());
    mask.release();
    maskOrigin = cv::Point();
    const bool withTurntable = turntable.found();
    const cv::Rect region = objectPart & cv::Rect(origin, bgr.size());
    if (region.empty())
        return SilhouetteStatus::Empty;
    // 8-bit Lab (lightness and both colour axes on 0..255) as planes, worked
    // out a strip of rows at a time as the rows are reached, so that the
    // conversion's output is still in the cache when it is split and read.
    Workspace &work = workspace();
    const cv::Mat source = bgr(region - origin);
    cv::Mat lab = within(work.lab, cv::Size(region.width, LabStripRows), CV_8UC3);
    cv::Mat labPlanes[3];
    for (int c = 0; c < 3; ++c)
        labPlanes[c] = within(work.labPlanes[c], lab.size(), CV_8U);
    const auto convertStrip = [&](int y) {
        const cv::Range strip(0, std::min(LabStripRows, region.height - y));
        cv::Mat stripLab = lab.rowRange(strip);
        cv::cvtColor(source.rowRange(y, y + strip.end), stripLab, cv::COLOR_BGR2Lab);
        cv::Mat stripPlanes[3] = {labPlanes[0].rowRange(strip), labPlanes[1].rowRange(strip),
                                  labPlanes[2].rowRange(strip)};
        cv::split(stripLab, stripPlanes);
    };
    // The small pictures (the lit background, the turntable's colour) are
    // brought to the picture's size within the region only, linearly between
    // their pixels (beyond their edges the edge pixel repeats): first the
    // rows of theirs that the region needs along x, then each of the
    // region's rows between two of those.
    const double sx = double(look.lab.cols) / pictureSize.width;
    const double sy = double(look.lab.rows) / pictureSize.height;
    const auto linearTaps = [](int count, int offset, double scale, int smallCount, std::vector<int> &at,
                               std::vector<float> &weight) {
        at.resize(size_t(count));
        weight.resize(size_t(count));
        for (int k = 0; k < count; ++k) {
            const double position = std::clamp((k + offset + 0.5) * scale - 0.5, 0.0, double(smallCount - 1));
            const int first = std::min(int(position), std::max(0, smallCount - 2));
            at[size_t(k)] = first;
            weight[size_t(k)] = float(position - first);
        }
    };
    std::vector<int> &columnAt = work.columnAt, &rowAt = work.rowAt;
    std::vector<float> &columnWeight = work.columnWeight, &rowWeight = work.rowWeight;
    linearTaps(region.width, region.x, sx, look.lab.cols, columnAt, columnWeight);
    linearTaps(region.height, region.y, sy, look.lab.rows, rowAt, rowWeight);
    const int nextColumn = look.lab.cols > 1 ? 1 : 0;
    const int nextRow = look.lab.rows > 1 ? 1 : 0;
    const int firstRow = rowAt.front();
    const int rows = rowAt.back() + nextRow - firstRow + 1;
    // Each of the small pictures' rows along x as three planes (lightness
    // and both colour axes), so that the pixel loops run several pixels at a
    // time.
    const size_t width = size_t(region.width);
    const size_t wide = width * 3;
    const auto widen = [&](const cv::Mat &small, std::vector<float> &out) {
        out.resize(size_t(rows) * wide);
        const size_t cols = size_t(small.cols);
        std::vector<float> &in = work.smallRow;
        in.resize(3 * cols);
        for (int r = 0; r < rows; ++r) {
            const cv::Vec3b *pixel = small.ptr<cv::Vec3b>(firstRow + r);
            for (size_t x = 0; x < cols; ++x)
                for (int c = 0; c < 3; ++c)
                    in[size_t(c) * cols + x] = pixel[x][c];
            for (int c = 0; c < 3; ++c) {
                const float *channel = &in[size_t(c) * cols];
                float *o = &out[size_t(r) * wide + size_t(c) * width];
                for (size_t x = 0; x < width; ++x) {
                    const float a = channel[columnAt[x]];
                    o[x] = a + columnWeight[x] * (channel[columnAt[x] + nextColumn] - a);
                }
            }
        }
    };
    widen(look.background, work.backgroundRows);
    // Where the turntable may show, its small domain's nearest spot (the
    // domain of each of the region's rows is gathered once per row of spots).
    if (withTurntable) {
        widen(turntable.lab, work.turntableRows);
        nearestSpots(region.width, sx, region.x * sx, turntable.domain.cols, work.columnSpot);
        nearestSpots(region.height, sy, region.y * sy, turntable.domain.rows, work.rowSpot);
        work.inDomain.resize(width);
        work.spotOfColumn.resize(width);
        for (size_t x = 0; x < width; ++x)
            work.spotOfColumn[x] = int(work.columnSpot.at<float>(0, int(x)));
    }
    const float threshold2 = look.threshold2;
    const auto distances = [&](const std::vector<float> &rowsOf, int y, float *d, const std::uint8_t *inDomain) {
        const float *first = &rowsOf[size_t(rowAt[size_t(y)] - firstRow) * wide];
        const int at = y % LabStripRows;
        const std::uint8_t *plane[3] = {labPlanes[0].ptr<std::uint8_t>(at), labPlanes[1].ptr<std::uint8_t>(at),
                                        labPlanes[2].ptr<std::uint8_t>(at)};
        rowDistances(width, plane, first, first + size_t(nextRow) * wide, rowWeight[size_t(y)], inDomain, d);
    };
    // The edge lies where the colour is half-way between the background and
    // the object beside it: the camera and the picture format blur edges (most
    // of all the colour), and a fixed threshold would take the blur as object.
    // The strongest difference in the EdgeWindow square around each pixel
    // (the square cut off at the region's edges) is worked out as the rows
    // come: each row's maxima along x as soon as its differences are known,
    // then, once the rows below are too, the maxima of those across the
    // square's rows, and the row's object pixels. Only the square's rows are
    // kept, each at its row number's place modulo the square's size.
    constexpr int Reach = EdgeWindow / 2;
    static_assert(Reach == 2, "the maxima are written out for a square of five");
    cv::Mat dist = within(work.distance, cv::Size(region.width, EdgeWindow), CV_32F);
    cv::Mat across = within(work.nearest, cv::Size(region.width, EdgeWindow), CV_32F);
    const auto maximaAlong = [&](int y) {
        const float *d = dist.ptr<float>(y % EdgeWindow);
        float *a = across.ptr<float>(y % EdgeWindow);
        const int cols = region.width;
        for (int x = 0; x < std::min(Reach, cols); ++x)
            a[x] = *std::max_element(d, d + std::min(cols, x + Reach + 1));
        for (int x = Reach; x < cols - Reach; ++x)
            a[x] = std::max(std::max(std::max(d[x - 2], d[x - 1]), std::max(d[x], d[x + 1])), d[x + 2]);
        for (int x = std::max(Reach, cols - Reach); x < cols; ++x)
            a[x] = *std::max_element(d + x - Reach, d + cols);
    };
    const double pictureArea = double(pictureSize.area());
    // Worked out within the region, with a ring of background around it for
    // the clean-up (as the picture beyond the region is).
    constexpr int Ring = 4;
    cv::Mat framed = within(work.framed, region.size() + cv::Size(2 * Ring, 2 * Ring), CV_8U);
    framed.setTo(0);
    cv::Mat inner = framed(cv::Rect(Ring, Ring, region.width, region.height));
    const auto objectRow = [&](int y) {
        // Rows beyond the region's edges count as the nearest row within,
        // which is in the square already.
        const float *a[EdgeWindow];
        for (int k = 0; k < EdgeWindow; ++k)
            a[k] = across.ptr<float>(std::clamp(y + k - Reach, 0, region.height - 1) % EdgeWindow);
        const float *d = dist.ptr<float>(y % EdgeWindow);
        std::uint8_t *m = inner.ptr<std::uint8_t>(y);
        for (int x = 0; x < region.width; ++x) {
            const float strongest = std::max(std::max(std::max(a[0][x], a[1][x]), std::max(a[2][x], a[3][x])), a[4][x]);
            m[x] = d[x] > threshold2 && d[x] > 0.25f * strongest ? 255 : 0;
        }
    };
    int domainRow = -1;
    bool rowInDomain = false;
    for (int y = 0; y < region.height; ++y) {
        if (y % LabStripRows == 0)
            convertStrip(y);
        float *d = dist.ptr<float>(y % EdgeWindow);
        distances(work.backgroundRows, y, d, nullptr);
        if (withTurntable) {
            const int spotRow = int(work.rowSpot.at<float>(0, y));
            if (spotRow != domainRow) {
                domainRow = spotRow;
                const std::uint8_t *spots = turntable.domain.ptr<std::uint8_t>(spotRow);
                const std::vector<int> &column = work.spotOfColumn;
                // The columns' spots, in order, lie from the first column's
                // to the last one's: a row of spots without domain there is
                // passed over.
                std::uint8_t any = 0;
                for (int spot = column.front(); spot <= column.back(); ++spot)
                    any |= spots[spot];
                if (any) {
                    any = 0;
                    for (size_t x = 0; x < width; ++x) {
                        work.inDomain[x] = spots[column[x]];
                        any |= work.inDomain[x];
                    }
                }
                rowInDomain = any != 0;
            }
            if (rowInDomain)
                distances(work.turntableRows, y, d, work.inDomain.data());
        }
        maximaAlong(y);
        if (y >= Reach)
            objectRow(y - Reach);
    }
    for (int y = std::max(0, region.height - Reach); y < region.height; ++y)
        objectRow(y);
    // The working pictures are parts of larger buffers: their filters take
    // nothing from beyond their edges (isolated borders).
    const int isolated = cv::BORDER_CONSTANT | cv::BORDER_ISOLATED;
    const cv::Mat round3 = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3));
    const cv::Mat round5 = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(5, 5));
    cv::morphologyEx(framed, framed, cv::MORPH_OPEN, round3, cv::Point(-1, -1), 1, isolated,
                     cv::morphologyDefaultBorderValue());
    cv::morphologyEx(framed, framed, cv::MORPH_CLOSE, round5, cv::Point(-1, -1), 1, isolated,
                     cv::morphologyDefaultBorderValue());

    // The parts smaller than a speck's share of the largest are dropped, and
    // the holes of the rest filled.
    MaskRuns &runs = work.runs;
    runs.assign(framed);
    if (runs.largestArea() < MinObjectShare * pictureArea)
        return SilhouetteStatus::Empty;
    runs.dropSmallParts(SpeckShare);
    runs.fillHoles();
    // Only the silhouette's bounds within the picture are kept.
    const cv::Rect framedInPicture(region.tl() - cv::Point(Ring, Ring), framed.size());
    const cv::Rect bounds = (runs.bounds() + framedInPicture.tl()) & cv::Rect(cv::Point(0, 0), pictureSize);
    runs.paint(bounds - framedInPicture.tl(), mask);
    maskOrigin = bounds.tl();

    if ((bounds.x == 0 && cv::countNonZero(mask.col(0))) || (bounds.y == 0 && cv::countNonZero(mask.row(0)))
        || (bounds.br().x == pictureSize.width && cv::countNonZero(mask.col(mask.cols - 1)))
        || (bounds.br().y == pictureSize.height && cv::countNonZero(mask.row(mask.rows - 1))))
        return SilhouetteStatus::TouchesEdge;
    return SilhouetteStatus::Found;
}

} // namespace recon
