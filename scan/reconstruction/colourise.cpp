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

// Occluders stand for the volume's surface grown by at least a cell: a line
// of sight grazing an object then misses the picture's mixed pixels along
// that object's outline. They are the surface cells of the volume taken in
// blocks of 2 x 2 x 2 cells (a quarter as many), each grown by a cell.
constexpr int OccluderBlock = 2;
constexpr double OccluderHalfCells = 0.5 * OccluderBlock + 1.0;
// A point looks out from this many cells above the surface along its normal,
// so that its own surface cells do not hide it.
constexpr double LookOutCells = 2.5;

// Centres of the blocks that hold some of the volume and have a side on
// its surface.
std::vector<cv::Vec3d> occluderCentres(const VoxelVolume &vol)
{
    const int bx = (vol.nx + OccluderBlock - 1) / OccluderBlock;
    const int by = (vol.ny + OccluderBlock - 1) / OccluderBlock;
    const int bz = (vol.nz + OccluderBlock - 1) / OccluderBlock;
    std::vector<std::uint8_t> filled(size_t(bx) * size_t(by) * size_t(bz), 0);
    const auto block = [bx, by](int i, int j, int k) { return size_t(i) + size_t(bx) * (size_t(j) + size_t(by) * size_t(k)); };
    for (int k = 0; k < vol.nz; ++k)
        for (int j = 0; j < vol.ny; ++j) {
            const std::uint8_t *row = &vol.cells[vol.index(0, j, k)];
            for (int i = 0; i < vol.nx; ++i)
                if (row[i])
                    filled[block(i / OccluderBlock, j / OccluderBlock, k / OccluderBlock)] = 1;
        }
    const auto in = [&](int i, int j, int k) {
        return i >= 0 && j >= 0 && k >= 0 && i < bx && j < by && k < bz && filled[block(i, j, k)];
    };
    std::vector<cv::Vec3d> centres;
    for (int k = 0; k < bz; ++k)
        for (int j = 0; j < by; ++j)
            for (int i = 0; i < bx; ++i)
                if (in(i, j, k)
                    && !(in(i - 1, j, k) && in(i + 1, j, k) && in(i, j - 1, k) && in(i, j + 1, k) && in(i, j, k - 1)
                         && in(i, j, k + 1)))
                    centres.push_back(vol.origin + cv::Vec3d(i + 0.5, j + 0.5, k + 0.5) * (OccluderBlock * vol.spacing));
    return centres;
}

cv::Matx34d projection(const ViewCamera &cam)
{
    cv::Matx34d Rt;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            Rt(r, c) = cam.R(r, c);
        Rt(r, 3) = cam.t[r];
    }
    return cam.K * Rt;
}

// What one view sees of the volume: the nearest depth of the occluders over
// the view's picture, on pixels `shrink` picture pixels wide, its top left
// at `origin` of the picture.
struct DepthMap {
    cv::Matx34d P; // object frame to pixels of the picture, depth last
    cv::Point origin;
    int shrink = 1;
    cv::Mat depth; // 32-bit float, infinity where nothing lies
};

// The surface cells of the volume, seen as small cubes: the nearest face's
// depth spread over the cube's footprint, within the view's picture and a
// margin around it (a point just outside the picture still looks through).
void buildDepthMap(const ViewCamera &cam, const cv::Rect &area, const std::vector<cv::Vec3d> &cells, double spacing,
                   double zMiddle, DepthMap &map)
{
    const double focal = std::max(cam.K(0, 0), cam.K(1, 1));
    // A pixel about as wide as half a footprint: a few pixels for each.
    const double cellPixels = focal * spacing / zMiddle;
    map.shrink = std::max(1, int(OccluderHalfCells * cellPixels));
    const int margin = int(std::ceil(4.0 * cellPixels));
    map.origin = area.tl() - cv::Point(margin, margin);
    const cv::Size size((area.width + 2 * margin + map.shrink - 1) / map.shrink,
                        (area.height + 2 * margin + map.shrink - 1) / map.shrink);
    map.depth.create(size, CV_32F);
    map.depth.setTo(std::numeric_limits<float>::infinity());
    const double half = OccluderHalfCells * spacing;
    const double inverseShrink = 1.0 / map.shrink;
    map.P = projection(cam);
    for (const cv::Vec3d &c : cells) {
        const cv::Vec3d q = map.P * cv::Vec4d(c[0], c[1], c[2], 1.0);
        if (q[2] <= half)
            continue;
        const double w = inverseShrink / q[2];
        const double u = q[0] * w - map.origin.x * inverseShrink;
        const double v = q[1] * w - map.origin.y * inverseShrink;
        const double r = focal * half * w;
        // The buffer's pixels whose centres the footprint covers (the
        // pixel under its centre at least).
        int x0 = int(std::ceil(u - r - 0.5)), x1 = int(std::floor(u + r - 0.5));
        int y0 = int(std::ceil(v - r - 0.5)), y1 = int(std::floor(v + r - 0.5));
        if (x1 < x0)
            x0 = x1 = int(std::floor(u));
        if (y1 < y0)
            y0 = y1 = int(std::floor(v));
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, size.width - 1);
        y1 = std::min(y1, size.height - 1);
        const float near = float(q[2] - half);
        for (int y = y0; y <= y1; ++y) {
            float *row = map.depth.ptr<float>(y);
            for (int x = x0; x <= x1; ++x)
                row[x] = std::min(row[x], near);
        }
    }
}

// Whether nothing of the volume lies between a point and the camera.
bool clearFrom(const DepthMap &map, const cv::Vec3d &point)
{
    const cv::Vec3d q = map.P * cv::Vec4d(point[0], point[1], point[2], 1.0);
    if (q[2] <= 0.0)
        return false;
    const double x = std::floor((q[0] / q[2] - map.origin.x) / map.shrink);
    const double y = std::floor((q[1] / q[2] - map.origin.y) / map.shrink);
    // Beyond the map lies nothing that the picture shows.
    if (x < 0.0 || y < 0.0 || x >= map.depth.cols || y >= map.depth.rows)
        return true;
    return q[2] <= map.depth.at<float>(int(y), int(x));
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
    const auto stopRequested = [&control]() { return control.stopRequested && control.stopRequested(); };
    const VoxelVolume &vol = scene.volume;
    const size_t viewCount = scene.views.size();
    std::atomic<bool> stopped{false};
    // Each view's depth map of the volume (none without a volume: then
    // nothing blocks a line of sight).
    std::vector<DepthMap> maps(viewCount);
    std::vector<std::uint8_t> usable(viewCount, 0);
    if (!vol.empty()) {
        const std::vector<cv::Vec3d> occluders = occluderCentres(vol);
        const cv::Vec3d middle = vol.origin + cv::Vec3d(vol.nx, vol.ny, vol.nz) * (0.5 * vol.spacing);
        parallelFor(int(viewCount), control.threads, [&](int v) {
            if (stopped.load() || stopRequested()) {
                stopped = true;
                return;
            }
            const SceneView &view = scene.views[size_t(v)];
            const ViewCamera &cam = view.camera3d;
            const double zMiddle = (cam.R * middle + cam.t)[2];
            if (view.picture.empty() || !(zMiddle > 0.0))
                return;
            buildDepthMap(cam, cv::Rect(view.pictureOrigin, view.picture.size()), occluders, vol.spacing, zMiddle,
                          maps[size_t(v)]);
            usable[size_t(v)] = 1;
        });
        if (stopped.load())
            return false;
    } else {
        for (size_t v = 0; v < viewCount; ++v)
            usable[v] = !scene.views[v].picture.empty();
    }
    if (control.progress)
        control.progress(0.2);
    const double lookOut = LookOutCells * vol.spacing;

    const int chunks = int((points.size() + Chunk - 1) / Chunk);
    std::atomic<int> chunksDone{0};
    const int best = std::max(1, control.bestViews);
    parallelFor(chunks, control.threads, [&](int chunk) {
        if (stopped.load() || stopRequested()) {
            stopped = true;
            return;
        }
        std::vector<std::pair<double, size_t>> facing;
        const size_t end = std::min(points.size(), size_t(chunk + 1) * Chunk);
        for (size_t p = size_t(chunk) * Chunk; p < end; ++p) {
            if (p % StopCheckPoints == 0 && stopRequested()) {
                stopped = true;
                return;
            }
            const cv::Vec3d &x = points[p];
            const cv::Vec3d &n = normals[p];
            facing.clear();
            for (size_t v = 0; v < viewCount; ++v) {
                if (!usable[v])
                    continue;
                const cv::Vec3d toCamera = scene.views[v].camera3d.centre - x;
                const double cosine = n.dot(toCamera) / cv::norm(toCamera);
                if (cosine > MinFacing)
                    facing.emplace_back(cosine, v);
            }
            // Only the first few are ever looked at.
            const size_t looked = std::min(facing.size(), size_t(3 * best));
            std::partial_sort(facing.begin(), facing.begin() + long(looked), facing.end(),
                              [](const auto &a, const auto &b) { return a.first > b.first; });
            // Looking out from above the surface, clear of its own cells.
            const cv::Vec3d from = x + n * lookOut;
            cv::Vec3d sum(0, 0, 0);
            double weightSum = 0.0;
            int used = 0;
            for (size_t f = 0; f < looked && used < best; ++f) {
                const size_t v = facing[f].second;
                const SceneView &view = scene.views[v];
                if (!vol.empty() && !clearFrom(maps[v], from))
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
            control.progress(0.2 + 0.8 * double(done) / chunks);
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
