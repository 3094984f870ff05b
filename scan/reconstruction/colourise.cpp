#include "scan/reconstruction/colourise.h"

#include "scan/reconstruction/parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace recon {

namespace {

// Views that meet the surface this obliquely (cosine) give no colour.
constexpr double MinFacing = 0.15;
constexpr int Chunk = 4096;
// Points between two looks at the stop request.
constexpr size_t StopCheckPoints = 64;

// The volume grown by one cell in every direction (a separable maximum): the
// line of sight is tested against it, so that a ray grazing an object misses
// the picture's mixed pixels along that object's outline.
bool grownByOneCell(const VoxelVolume &vol, const ColourControl &control, VoxelVolume &out)
{
    out = vol;
    const int n[3] = {vol.nx, vol.ny, vol.nz};
    const size_t stride[3] = {1, size_t(vol.nx), size_t(vol.nx) * size_t(vol.ny)};
    std::vector<std::uint8_t> in;
    for (int axis = 0; axis < 3; ++axis) {
        if (control.stopRequested && control.stopRequested())
            return false;
        in = out.cells;
        std::atomic<bool> stopped{false};
        parallelFor(vol.nz, control.threads, [&](int k) {
            if (stopped || (control.stopRequested && control.stopRequested())) {
                stopped = true;
                return;
            }
            for (int j = 0; j < vol.ny; ++j)
                for (int i = 0; i < vol.nx; ++i) {
                    const int at[3] = {i, j, k};
                    const size_t c = vol.index(i, j, k);
                    std::uint8_t v = in[c];
                    if (at[axis] > 0)
                        v |= in[c - stride[axis]];
                    if (at[axis] + 1 < n[axis])
                        v |= in[c + stride[axis]];
                    out.cells[c] = v;
                }
        });
        if (stopped)
            return false;
    }
    return true;
}

// Cells along each side of the bricks whose emptiness lets a line of sight
// leap across them.
constexpr int Brick = 8;

// The volume that blocks lines of sight, and which of its bricks are empty.
struct Blockers {
    VoxelVolume volume;
    int bx = 0, by = 0, bz = 0;
    std::vector<std::uint8_t> brickFilled;

    void findBricks()
    {
        bx = (volume.nx + Brick - 1) / Brick;
        by = (volume.ny + Brick - 1) / Brick;
        bz = (volume.nz + Brick - 1) / Brick;
        brickFilled.assign(size_t(bx) * size_t(by) * size_t(bz), 0);
        for (int k = 0; k < volume.nz; ++k)
            for (int j = 0; j < volume.ny; ++j)
                for (int i = 0; i < volume.nx; ++i)
                    if (volume.occupied(i, j, k))
                        brickFilled[brick(i / Brick, j / Brick, k / Brick)] = 1;
    }
    size_t brick(int i, int j, int k) const { return size_t(i) + size_t(bx) * (size_t(j) + size_t(by) * size_t(k)); }
};

// Samples the line at steps of 0.7 cells; a sample that falls in an empty
// brick moves on to the first sample past it.
bool lineOfSightClear(const Blockers &blockers, const cv::Vec3d &from, const cv::Vec3d &to)
{
    const VoxelVolume &vol = blockers.volume;
    const cv::Vec3d d = to - from;
    const double length = cv::norm(d);
    const double step = 0.7 * vol.spacing;
    const cv::Vec3d unit = d / length;
    // The line in cell units.
    const cv::Vec3d start = (from - vol.origin) / vol.spacing;
    const cv::Vec3d along = unit / vol.spacing;
    for (long n = 0; double(n) * step < length; ++n) {
        const double s = double(n) * step;
        const cv::Vec3d p = start + along * s;
        const int i = int(std::floor(p[0]));
        const int j = int(std::floor(p[1]));
        const int k = int(std::floor(p[2]));
        if (i < 0 || j < 0 || k < 0 || i >= vol.nx || j >= vol.ny || k >= vol.nz) {
            // Once outside the grid's box the ray never comes back in when it
            // left through the side facing the camera; check the direction.
            const bool leaving = (i < 0 && unit[0] <= 0) || (i >= vol.nx && unit[0] >= 0)
                || (j < 0 && unit[1] <= 0) || (j >= vol.ny && unit[1] >= 0)
                || (k < 0 && unit[2] <= 0) || (k >= vol.nz && unit[2] >= 0);
            if (leaving)
                return true;
            continue;
        }
        const int b[3] = {i / Brick, j / Brick, k / Brick};
        if (!blockers.brickFilled[blockers.brick(b[0], b[1], b[2])]) {
            double exit = std::numeric_limits<double>::infinity();
            for (int a = 0; a < 3; ++a) {
                if (along[a] > 0.0)
                    exit = std::min(exit, ((b[a] + 1) * Brick - start[a]) / along[a]);
                else if (along[a] < 0.0)
                    exit = std::min(exit, (b[a] * Brick - start[a]) / along[a]);
            }
            n = std::max(n, long(std::ceil(exit / step)) - 1);
            continue;
        }
        if (vol.occupied(i, j, k))
            return false;
    }
    return true;
}

bool sample(const cv::Mat &bgr, double u, double v, cv::Vec3d &out)
{
    // Continuous coordinates: pixel centres at +0.5.
    const double x = u - 0.5;
    const double y = v - 0.5;
    if (x < 0.0 || y < 0.0 || x > bgr.cols - 1 || y > bgr.rows - 1)
        return false;
    const int x0 = std::min(int(x), bgr.cols - 2 < 0 ? 0 : bgr.cols - 2);
    const int y0 = std::min(int(y), bgr.rows - 2 < 0 ? 0 : bgr.rows - 2);
    const int x1 = std::min(x0 + 1, bgr.cols - 1);
    const int y1 = std::min(y0 + 1, bgr.rows - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    const cv::Vec3b a = bgr.at<cv::Vec3b>(y0, x0), b = bgr.at<cv::Vec3b>(y0, x1);
    const cv::Vec3b c = bgr.at<cv::Vec3b>(y1, x0), d = bgr.at<cv::Vec3b>(y1, x1);
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = (1 - fy) * ((1 - fx) * a[ch] + fx * b[ch]) + fy * ((1 - fx) * c[ch] + fx * d[ch]);
    return true;
}

} // namespace

bool colourPoints(const SceneRecord &scene, const std::vector<cv::Vec3d> &points,
                  const std::vector<cv::Vec3d> &normals, const ColourControl &control,
                  std::vector<cv::Vec3b> &colours, std::vector<std::uint8_t> &seen)
{
    colours.assign(points.size(), cv::Vec3b(0, 0, 0));
    seen.assign(points.size(), 0);
    const int chunks = int((points.size() + Chunk - 1) / Chunk);
    std::atomic<int> chunksDone{0};
    std::atomic<bool> stopped{false};
    const VoxelVolume &vol = scene.volume;
    Blockers blockers;
    if (!vol.empty()) {
        if (!grownByOneCell(vol, control, blockers.volume))
            return false;
        blockers.findBricks();
    }
    const int best = std::max(1, control.bestViews);

    parallelFor(chunks, control.threads, [&](int chunk) {
        if (stopped.load() || (control.stopRequested && control.stopRequested())) {
            stopped = true;
            return;
        }
        std::vector<std::pair<double, size_t>> facing;
        const size_t end = std::min(points.size(), size_t(chunk + 1) * Chunk);
        for (size_t p = size_t(chunk) * Chunk; p < end; ++p) {
            if (p % StopCheckPoints == 0 && control.stopRequested && control.stopRequested()) {
                stopped = true;
                return;
            }
            const cv::Vec3d &x = points[p];
            const cv::Vec3d &n = normals[p];
            facing.clear();
            for (size_t v = 0; v < scene.views.size(); ++v) {
                const cv::Vec3d toCamera = scene.views[v].camera3d.centre - x;
                const double cosine = n.dot(toCamera) / cv::norm(toCamera);
                if (cosine > MinFacing)
                    facing.emplace_back(cosine, v);
            }
            // Only the first few are ever looked at.
            const size_t looked = std::min(facing.size(), size_t(3 * best));
            std::partial_sort(facing.begin(), facing.begin() + long(looked), facing.end(),
                              [](const auto &a, const auto &b) { return a.first > b.first; });
            // Out of the grown volume before the march begins.
            const cv::Vec3d start = x + n * (2.5 * vol.spacing);
            cv::Vec3d sum(0, 0, 0);
            double weightSum = 0.0;
            int used = 0;
            for (size_t f = 0; f < facing.size() && used < best && f < size_t(3 * best); ++f) {
                const SceneView &view = scene.views[facing[f].second];
                if (view.picture.empty() || (!vol.empty() && !lineOfSightClear(blockers, start, view.camera3d.centre)))
                    continue;
                const cv::Vec3d c = view.camera3d.R * x + view.camera3d.t;
                if (c[2] <= 0.0)
                    continue;
                const cv::Vec3d px = view.camera3d.K * c;
                cv::Vec3d colour;
                if (!sample(view.picture, px[0] / px[2] - view.pictureOrigin.x, px[1] / px[2] - view.pictureOrigin.y,
                            colour))
                    continue;
                const double w = facing[f].first * facing[f].first;
                sum += colour * w;
                weightSum += w;
                ++used;
            }
            if (weightSum > 0.0) {
                const cv::Vec3d c = sum / weightSum;
                colours[p] = cv::Vec3b(cv::saturate_cast<uchar>(c[0]), cv::saturate_cast<uchar>(c[1]),
                                       cv::saturate_cast<uchar>(c[2]));
                seen[p] = 1;
            }
        }
        const int done = ++chunksDone;
        if (control.progress)
            control.progress(double(done) / chunks);
    });
    return !stopped.load();
}

bool spreadColours(const std::vector<cv::Vec3i> &triangles, std::vector<cv::Vec3b> &colours,
                   std::vector<std::uint8_t> &seen, const std::function<bool()> &stopRequested)
{
    bool changed = true;
    std::vector<cv::Vec3d> sum(colours.size());
    std::vector<int> count(colours.size());
    while (changed) {
        if (stopRequested && stopRequested())
            return false;
        changed = false;
        std::fill(sum.begin(), sum.end(), cv::Vec3d(0, 0, 0));
        std::fill(count.begin(), count.end(), 0);
        for (const cv::Vec3i &t : triangles)
            for (int a = 0; a < 3; ++a) {
                const size_t to = size_t(t[a]);
                if (seen[to])
                    continue;
                for (int b = 1; b < 3; ++b) {
                    const size_t from = size_t(t[(a + b) % 3]);
                    if (seen[from]) {
                        sum[to] += cv::Vec3d(colours[from][0], colours[from][1], colours[from][2]);
                        ++count[to];
                    }
                }
            }
        for (size_t p = 0; p < colours.size(); ++p)
            if (!seen[p] && count[p] > 0) {
                const cv::Vec3d c = sum[p] / count[p];
                colours[p] = cv::Vec3b(uchar(c[0] + 0.5), uchar(c[1] + 0.5), uchar(c[2] + 0.5));
                seen[p] = 2;
                changed = true;
            }
        // Points coloured in this round count as seen for the next one.
        for (std::uint8_t &s : seen)
            if (s == 2)
                s = 1;
    }
    for (size_t p = 0; p < colours.size(); ++p)
        if (!seen[p])
            colours[p] = cv::Vec3b(128, 128, 128);
    return true;
}

} // namespace recon
