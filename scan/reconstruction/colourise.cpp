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
// Points are taken in blocks of this many cells on a side, of which there
// are at most MaxBlocks.
constexpr double LocalBlockCells = 16.0;
constexpr size_t MaxBlocks = size_t(1) << 21;

// Occluders stand for the volume's surface grown by at least a cell: a line
// of sight grazing an object then misses the picture's mixed pixels along
// that object's outline. They are the surface cells of the volume taken in
// blocks of 2 x 2 x 2 cells (a quarter as many), each grown by a cell.
constexpr int OccluderBlock = 2;
constexpr double OccluderHalfCells = 0.5 * OccluderBlock + 1.0;
// A point looks out from this many cells above the surface along its normal,
// so that its own surface cells do not hide it.
constexpr double LookOutCells = 2.5;
// A footprint is mostly two to four of the depth map's pixels wide.
constexpr int FootprintRun = 4;

// The occluders' centres, one array per axis so that their projections are
// worked out several at a time.
struct Occluders {
    std::vector<double> x, y, z;
};

// Centres of the blocks that hold some of the volume and have a side on
// its surface.
Occluders occluders(const VoxelVolume &vol)
{
    static_assert(OccluderBlock == 2, "the cells are gathered in pairs");
    const int bx = (vol.nx + 1) / 2, by = (vol.ny + 1) / 2, bz = (vol.nz + 1) / 2;
    const size_t plane = size_t(bx) * size_t(by);
    std::vector<std::uint8_t> filled(plane * size_t(bz), 0);
    // A row of blocks holds the cells of up to two rows of cells in y and
    // two in z, taken together first.
    std::vector<std::uint8_t> cells(size_t(vol.nx) + 1, 0);
    for (int k = 0; k < vol.nz; k += 2)
        for (int j = 0; j < vol.ny; j += 2) {
            std::fill(cells.begin(), cells.end(), 0);
            for (int dk = 0; dk < 2 && k + dk < vol.nz; ++dk)
                for (int dj = 0; dj < 2 && j + dj < vol.ny; ++dj) {
                    const std::uint8_t *row = &vol.cells[vol.index(0, j + dj, k + dk)];
                    for (int i = 0; i < vol.nx; ++i)
                        cells[size_t(i)] |= row[i];
                }
            std::uint8_t *blocks = &filled[size_t(j / 2) * size_t(bx) + size_t(k / 2) * plane];
            for (int i = 0; i < bx; ++i)
                blocks[i] = std::uint8_t(cells[size_t(2 * i)] | cells[size_t(2 * i + 1)]);
        }
    Occluders centres;
    const std::vector<std::uint8_t> none(size_t(bx), 0); // beyond the grid
    const double size = OccluderBlock * vol.spacing;
    for (int k = 0; k < bz; ++k)
        for (int j = 0; j < by; ++j) {
            const std::uint8_t *row = &filled[size_t(j) * size_t(bx) + size_t(k) * plane];
            const std::uint8_t *below = j > 0 ? row - bx : none.data(), *above = j + 1 < by ? row + bx : none.data();
            const std::uint8_t *front = k > 0 ? row - plane : none.data();
            const std::uint8_t *back = k + 1 < bz ? row + plane : none.data();
            for (int i = 0; i < bx; ++i) {
                if (!row[i]
                    || (i > 0 && i + 1 < bx && row[i - 1] && row[i + 1] && below[i] && above[i] && front[i] && back[i]))
                    continue;
                const cv::Vec3d c = vol.origin + cv::Vec3d(i + 0.5, j + 0.5, k + 0.5) * size;
                centres.x.push_back(c[0]);
                centres.y.push_back(c[1]);
                centres.z.push_back(c[2]);
            }
        }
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

// P (x, 1), summed in the matrix product's order.
cv::Vec3d project(const cv::Matx34d &P, const cv::Vec3d &x)
{
    return cv::Vec3d(P(0, 0) * x[0] + P(0, 1) * x[1] + P(0, 2) * x[2] + P(0, 3),
                     P(1, 0) * x[0] + P(1, 1) * x[1] + P(1, 2) * x[2] + P(1, 3),
                     P(2, 0) * x[0] + P(2, 1) * x[1] + P(2, 2) * x[2] + P(2, 3));
}

// Rounding of values well within int's range, without a library call.
int floorToInt(double x)
{
    const int i = int(x);
    return x < i ? i - 1 : i;
}

int ceilToInt(double x)
{
    const int i = int(x);
    return x > i ? i + 1 : i;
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

// Occluders projected at a time.
constexpr size_t ProjectionBatch = 256;

// The surface cells of the volume, seen as small cubes: the nearest face's
// depth spread over the cube's footprint, within the view's picture and a
// margin around it (a point just outside the picture still looks through).
void buildDepthMap(const ViewCamera &cam, const cv::Rect &area, const Occluders &cells, double spacing,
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
    // Spare columns on the right let a narrow footprint's row be written
    // four pixels at a time.
    cv::Mat padded(size.height, size.width + FootprintRun - 1, CV_32F, cv::Scalar(std::numeric_limits<float>::infinity()));
    map.depth = padded(cv::Rect(cv::Point(0, 0), size));
    const double half = OccluderHalfCells * spacing;
    const double inverseShrink = 1.0 / map.shrink;
    const double left = map.origin.x * inverseShrink, top = map.origin.y * inverseShrink;
    const double reach = focal * half;
    map.P = projection(cam);
    const cv::Matx34d &P = map.P;
    double depths[ProjectionBatch], us[ProjectionBatch], vs[ProjectionBatch], rs[ProjectionBatch];
    const size_t count = cells.x.size();
    for (size_t first = 0; first < count; first += ProjectionBatch) {
        const size_t batch = std::min(ProjectionBatch, count - first);
        const double *cx = cells.x.data() + first, *cy = cells.y.data() + first, *cz = cells.z.data() + first;
        // The same sums as project(), a few occluders at once.
        for (size_t i = 0; i < batch; ++i) {
            const double q0 = P(0, 0) * cx[i] + P(0, 1) * cy[i] + P(0, 2) * cz[i] + P(0, 3);
            const double q1 = P(1, 0) * cx[i] + P(1, 1) * cy[i] + P(1, 2) * cz[i] + P(1, 3);
            const double q2 = P(2, 0) * cx[i] + P(2, 1) * cy[i] + P(2, 2) * cz[i] + P(2, 3);
            const double w = inverseShrink / q2;
            depths[i] = q2;
            us[i] = q0 * w - left;
            vs[i] = q1 * w - top;
            rs[i] = reach * w;
        }
        for (size_t i = 0; i < batch; ++i) {
            const double u = us[i], v = vs[i], r = rs[i];
            if (depths[i] <= half)
                continue;
            // A footprint this far off the map covers none of its pixels.
            if (!(u + r > -1.0 && v + r > -1.0 && u - r < size.width + 1.0 && v - r < size.height + 1.0))
                continue;
            // The buffer's pixels whose centres the footprint covers (the
            // pixel under its centre at least).
            int x0 = ceilToInt(u - r - 0.5), x1 = floorToInt(u + r - 0.5);
            int y0 = ceilToInt(v - r - 0.5), y1 = floorToInt(v + r - 0.5);
            if (x1 < x0)
                x0 = x1 = floorToInt(u);
            if (y1 < y0)
                y0 = y1 = floorToInt(v);
            x0 = std::max(x0, 0);
            y0 = std::max(y0, 0);
            x1 = std::min(x1, size.width - 1);
            y1 = std::min(y1, size.height - 1);
            const float near = float(depths[i] - half);
            const int width = x1 - x0 + 1;
            if (width <= FootprintRun) {
                for (int y = y0; y <= y1; ++y) {
                    float *row = map.depth.ptr<float>(y) + x0;
                    for (int x = 0; x < FootprintRun; ++x)
                        row[x] = x < width ? std::min(row[x], near) : row[x];
                }
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                float *row = map.depth.ptr<float>(y) + x0;
                for (int x = 0; x < width; ++x)
                    row[x] = std::min(row[x], near);
            }
        }
    }
}

// Whether nothing of the volume lies between a point and the camera. The
// map is read whether or not the point lies on it, so that several of these
// reads can be under way at once.
bool clearFrom(const DepthMap &map, const cv::Vec3d &point)
{
    const cv::Vec3d q = project(map.P, point);
    const double x = (q[0] / q[2] - map.origin.x) / map.shrink;
    const double y = (q[1] / q[2] - map.origin.y) / map.shrink;
    // Beyond the map lies nothing that the picture shows.
    const bool onMap = (x >= 0.0) & (y >= 0.0) & (x < map.depth.cols) & (y < map.depth.rows);
    const float nearest = map.depth.at<float>(onMap ? int(y) : 0, onMap ? int(x) : 0);
    return (q[2] > 0.0) & (!onMap | (q[2] <= nearest));
}

// Where a point's colour is read from a picture: the four pixels around it
// (top and bottom left, and `right` bytes further to the right) and how they
// are weighed.
struct PictureSample {
    const uchar *top = nullptr, *bottom = nullptr;
    int right = 0;
    double fx = 0.0, fy = 0.0;
    double weight = 0.0;
};

bool locate(const cv::Mat &bgr, double u, double v, PictureSample &sample)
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
    sample.fx = x - x0;
    sample.fy = y - y0;
    sample.top = bgr.ptr<uchar>(y0) + 3 * x0;
    sample.bottom = bgr.ptr<uchar>(y1) + 3 * x0;
    sample.right = 3 * (x1 - x0);
    return true;
}

// Asks for the sample's pixels ahead of their reading (a hint only, where
// the compiler offers one).
void prefetch(const PictureSample &sample)
{
#if defined(__GNUC__)
    __builtin_prefetch(sample.top);
    __builtin_prefetch(sample.top + sample.right + 2);
    __builtin_prefetch(sample.bottom);
    __builtin_prefetch(sample.bottom + sample.right + 2);
#else
    (void)sample;
#endif
}

// The colour between the sample's four pixels.
cv::Vec3d bilinear(const PictureSample &sample)
{
    const uchar *a = sample.top, *b = sample.top + sample.right;
    const uchar *c = sample.bottom, *d = sample.bottom + sample.right;
    const double fx = sample.fx, fy = sample.fy;
    cv::Vec3d out;
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = (1 - fy) * ((1 - fx) * a[ch] + fx * b[ch]) + fy * ((1 - fx) * c[ch] + fx * d[ch]);
    return out;
}

// The camera centres of the views that may give colour, one array per axis
// so that a point's facing test runs over all of them in one sweep.
struct ViewCentres {
    std::vector<double> x, y, z;
    std::vector<size_t> view; // index into the scene's views
};

// A hair below one: a squared cosine bar times this lets through every view
// whose cosine passes the bar, without a root or a division, and leaves out
// most that do not.
constexpr double BarMargin = 1.0 - 1e-9;

// The views that face a point most squarely, best first, at most `capacity`
// of them; views that face it equally in the order of the views.
class FacingViews {
public:
    FacingViews(const ViewCentres &centres, size_t capacity)
        : m_centres(centres), m_capacity(std::min(capacity, centres.view.size())), m_dots(centres.view.size()),
          m_squares(centres.view.size()), m_candidates(centres.view.size()), m_cosines(m_capacity + 1),
          m_views(m_capacity + 1)
    {
    }

    void gather(const cv::Vec3d &point, const cv::Vec3d &normal)
    {
        const size_t count = m_centres.view.size();
        const double *cx = m_centres.x.data(), *cy = m_centres.y.data(), *cz = m_centres.z.data();
        double *dots = m_dots.data(), *squares = m_squares.data();
        for (size_t k = 0; k < count; ++k) {
            const double dx = cx[k] - point[0], dy = cy[k] - point[1], dz = cz[k] - point[2];
            dots[k] = normal[0] * dx + normal[1] * dy + normal[2] * dz;
            squares[k] = dx * dx + dy * dy + dz * dz;
        }
        // Roots and divisions only for the views that pass the bar.
        constexpr double SquaredBar = MinFacing * MinFacing * BarMargin;
        size_t candidates = 0;
        for (size_t k = 0; k < count; ++k) {
            m_candidates[candidates] = k;
            candidates += dots[k] > 0.0 && dots[k] * dots[k] > SquaredBar * squares[k];
        }
        m_size = 0;
        for (size_t c = 0; c < candidates; ++c) {
            const size_t k = m_candidates[c];
            const double cosine = dots[k] / std::sqrt(squares[k]);
            if (!(cosine > MinFacing) || (m_size == m_capacity && !(cosine > m_cosines[m_size - 1])))
                continue;
            size_t at = m_size;
            for (; at > 0 && m_cosines[at - 1] < cosine; --at) {
                m_cosines[at] = m_cosines[at - 1];
                m_views[at] = m_views[at - 1];
            }
            m_cosines[at] = cosine;
            m_views[at] = m_centres.view[k];
            m_size = std::min(m_size + 1, m_capacity);
        }
    }

    size_t size() const { return m_size; }
    double cosine(size_t i) const { return m_cosines[i]; }
    size_t view(size_t i) const { return m_views[i]; }

private:
    const ViewCentres &m_centres;
    size_t m_capacity;
    std::vector<double> m_dots, m_squares;
    std::vector<size_t> m_candidates; // indices into the centres
    // The list, with room for one more while a view is put in its place.
    std::vector<double> m_cosines;
    std::vector<size_t> m_views;
    size_t m_size = 0;
};

// The points' indices in an order that keeps neighbours on the surface
// together, so that successive points look at the same parts of the same
// pictures and depth maps: block after block of space, each block's points
// in their own order. Without a block size, the points' own order.
std::vector<size_t> localOrder(const std::vector<cv::Vec3d> &points, double blockSize)
{
    std::vector<size_t> order(points.size());
    for (size_t p = 0; p < points.size(); ++p)
        order[p] = p;
    if (!(blockSize > 0.0) || points.empty())
        return order;
    cv::Vec3d lo = points[0], hi = points[0];
    for (const cv::Vec3d &p : points)
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    int blocks[3];
    size_t blockCount = 1;
    for (int a = 0; a < 3; ++a) {
        const double span = (hi[a] - lo[a]) / blockSize;
        if (!(span < double(MaxBlocks)))
            return order;
        blocks[a] = int(span) + 1;
        blockCount *= size_t(blocks[a]);
        if (blockCount > MaxBlocks)
            return order;
    }
    const auto blockOf = [&](const cv::Vec3d &p) {
        size_t key = 0;
        for (int a = 2; a >= 0; --a) {
            const double at = (p[a] - lo[a]) / blockSize;
            key = key * size_t(blocks[a]) + (at >= 0.0 ? size_t(std::min(at, blocks[a] - 1.0)) : 0);
        }
        return key;
    };
    // Counted into place, block by block.
    std::vector<size_t> start(blockCount + 1, 0);
    for (const cv::Vec3d &p : points)
        ++start[blockOf(p) + 1];
    for (size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    for (size_t p = 0; p < points.size(); ++p)
        order[start[blockOf(points[p])]++] = p;
    return order;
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
        const Occluders cells = occluders(vol);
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
            buildDepthMap(cam, cv::Rect(view.pictureOrigin, view.picture.size()), cells, vol.spacing, zMiddle,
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
    ViewCentres centres;
    for (size_t v = 0; v < viewCount; ++v)
        if (usable[v]) {
            const cv::Vec3d &c = scene.views[v].camera3d.centre;
            centres.x.push_back(c[0]);
            centres.y.push_back(c[1]);
            centres.z.push_back(c[2]);
            centres.view.push_back(v);
        }
    const std::vector<size_t> order = localOrder(points, LocalBlockCells * vol.spacing);

    const int chunks = int((points.size() + Chunk - 1) / Chunk);
    std::atomic<int> chunksDone{0};
    const int best = std::max(1, control.bestViews);
    parallelFor(chunks, control.threads, [&](int chunk) {
        if (stopped.load() || stopRequested()) {
            stopped = true;
            return;
        }
        // Views past the first few that face a point best are never tried.
        FacingViews facing(centres, size_t(3 * best));
        std::vector<std::uint8_t> clear(centres.view.size());
        // Where the pictures are read for a point, worked out a point ahead
        // of the reading so that the pixels are on their way meanwhile.
        struct Plan {
            size_t point = 0;
            int used = 0;
            std::vector<PictureSample> samples;
        } plans[2];
        for (Plan &plan : plans)
            plan.samples.resize(size_t(best));
        const auto planPoint = [&](size_t p, Plan &plan) {
            const cv::Vec3d &x = points[p];
            const cv::Vec3d &n = normals[p];
            facing.gather(x, n);
            // Looking out from above the surface, clear of its own cells;
            // for all views first, then the pictures of the first that are.
            const cv::Vec3d from = x + n * lookOut;
            for (size_t t = 0; t < facing.size(); ++t)
                clear[t] = vol.empty() || clearFrom(maps[facing.view(t)], from);
            plan.point = p;
            plan.used = 0;
            for (size_t t = 0; t < facing.size() && plan.used < best; ++t) {
                if (!clear[t])
                    continue;
                const SceneView &view = scene.views[facing.view(t)];
                const cv::Vec3d c = view.camera3d.R * x + view.camera3d.t;
                if (c[2] <= 0.0)
                    continue;
                const cv::Vec3d px = view.camera3d.K * c;
                PictureSample &sample = plan.samples[size_t(plan.used)];
                if (!locate(view.picture, px[0] / px[2] - view.pictureOrigin.x, px[1] / px[2] - view.pictureOrigin.y,
                            sample))
                    continue;
                sample.weight = facing.cosine(t) * facing.cosine(t);
                prefetch(sample);
                ++plan.used;
            }
        };
        const auto colourPoint = [&](const Plan &plan) {
            cv::Vec3d sum(0, 0, 0);
            double weightSum = 0.0;
            for (int s = 0; s < plan.used; ++s) {
                const PictureSample &sample = plan.samples[size_t(s)];
                sum += bilinear(sample) * sample.weight;
                weightSum += sample.weight;
            }
            if (weightSum > 0.0) {
                const cv::Vec3d c = sum / weightSum;
                colours[plan.point] = cv::Vec3b(cv::saturate_cast<uchar>(c[0]), cv::saturate_cast<uchar>(c[1]),
                                                cv::saturate_cast<uchar>(c[2]));
                seen[plan.point] = 1;
            }
        };
        const size_t begin = size_t(chunk) * Chunk, end = std::min(points.size(), size_t(chunk + 1) * Chunk);
        for (size_t i = begin; i < end; ++i) {
            if (i % StopCheckPoints == 0 && stopRequested()) {
                stopped = true;
                return;
            }
            planPoint(order[i], plans[i % 2]);
            if (i > begin)
                colourPoint(plans[(i - 1) % 2]);
        }
        if (end > begin)
            colourPoint(plans[(end - 1) % 2]);
        const int done = ++chunksDone;
        if (control.progress)
            control.progress(0.2 + 0.8 * double(done) / chunks);
    });
    return !stopped.load();
}

bool spreadColours(const std::vector<cv::Vec3i> &triangles, std::vector<cv::Vec3b> &colours,
                   std::vector<std::uint8_t> &seen, const std::function<bool()> &stopRequested)
{
    // Each round only the points still unseen take sums, and only the
    // triangles that hold one of them give any.
    std::vector<size_t> pending;
    for (size_t p = 0; p < seen.size(); ++p)
        if (!seen[p])
            pending.push_back(p);
    const auto holdsUnseen = [&](const cv::Vec3i &t) {
        return !seen[size_t(t[0])] || !seen[size_t(t[1])] || !seen[size_t(t[2])];
    };
    std::vector<size_t> active;
    for (size_t t = 0; t < triangles.size(); ++t)
        if (holdsUnseen(triangles[t]))
            active.push_back(t);
    bool changed = true;
    std::vector<cv::Vec3d> sum(colours.size(), cv::Vec3d(0, 0, 0));
    std::vector<int> count(colours.size(), 0);
    while (changed) {
        if (stopRequested && stopRequested())
            return false;
        changed = false;
        for (size_t index : active) {
            const cv::Vec3i &t = triangles[index];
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
        }
        for (size_t p : pending)
            if (count[p] > 0) {
                const cv::Vec3d c = sum[p] / count[p];
                colours[p] = cv::Vec3b(uchar(c[0] + 0.5), uchar(c[1] + 0.5), uchar(c[2] + 0.5));
                seen[p] = 2;
                changed = true;
            }
        // Points coloured in this round count as seen for the next one.
        size_t kept = 0;
        for (size_t p : pending) {
            sum[p] = cv::Vec3d(0, 0, 0);
            count[p] = 0;
            if (seen[p] == 2)
                seen[p] = 1;
            else
                pending[kept++] = p;
        }
        pending.resize(kept);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](size_t index) { return !holdsUnseen(triangles[index]); }),
                     active.end());
    }
    for (size_t p : pending)
        colours[p] = cv::Vec3b(128, 128, 128);
    return true;
}

} // namespace recon
