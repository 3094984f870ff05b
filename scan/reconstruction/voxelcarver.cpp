#include "scan/reconstruction/voxelcarver.h"

#include "scan/reconstruction/parallel.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace recon {

namespace {

// Carving tests the views in an order that spreads them around the turn, so
// that most empty cells fall within the first few views.
std::vector<size_t> spreadOrder(size_t n)
{
    size_t bits = 0;
    while ((size_t(1) << bits) < n)
        ++bits;
    std::vector<size_t> order;
    order.reserve(n);
    for (size_t i = 0; i < (size_t(1) << bits); ++i) {
        size_t r = 0;
        for (size_t b = 0; b < bits; ++b)
            if (i & (size_t(1) << b))
                r |= size_t(1) << (bits - 1 - b);
        if (r < n)
            order.push_back(r);
    }
    return order;
}

// Cells between two looks at the stop request in the serial passes.
constexpr size_t kStopCheckCells = size_t(1) << 20;

int gridCount(double from, double to, double spacing)
{
    return std::max(1, int(std::ceil((to - from) / spacing - 1e-9)));
}

} // namespace

void prepareCoarseDistance(CarveView &view, int shrink)
{
    cv::Mat small;
    // A small pixel counts as object when any of its pixels is.
    cv::resize(view.mask, small, cv::Size((view.mask.cols + shrink - 1) / shrink, (view.mask.rows + shrink - 1) / shrink),
               0, 0, cv::INTER_AREA);
    cv::Mat outside = small == 0;
    cv::distanceTransform(outside, view.distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    view.distanceShrink = shrink;
}

bool carveVolume(const std::vector<CarveView> &views, const cv::Vec3d &lo, const cv::Vec3d &hi, double spacing,
                 bool conservative, const CarveControl &control, VoxelVolume &out)
{
    out = VoxelVolume();
    out.origin = lo;
    out.spacing = spacing;
    out.nx = gridCount(lo[0], hi[0], spacing);
    out.ny = gridCount(lo[1], hi[1], spacing);
    out.nz = gridCount(lo[2], hi[2], spacing);
    out.cells.assign(size_t(out.nx) * size_t(out.ny) * size_t(out.nz), 0);

    const std::vector<size_t> order = spreadOrder(views.size());
    const double cellRadius = spacing * std::sqrt(3.0) / 2.0;
    std::atomic<int> slabsDone{0};
    std::atomic<bool> stopped{false};

    parallelFor(out.nz, control.threads, [&](int k) {
        if (stopped.load() || (control.stopRequested && control.stopRequested())) {
            stopped = true;
            return;
        }
        std::vector<std::uint8_t> alive(size_t(out.ny));
        const double z = lo[2] + (k + 0.5) * spacing;
        for (int i = 0; i < out.nx; ++i) {
            if (control.stopRequested && control.stopRequested()) {
                stopped = true;
                return;
            }
            const double x = lo[0] + (i + 0.5) * spacing;
            std::fill(alive.begin(), alive.end(), 1);
            int living = out.ny;
            for (size_t o = 0; o < order.size() && living > 0; ++o) {
                const CarveView &v = views[order[o]];
                const cv::Matx34d &P = v.P;
                const double y0 = lo[1] + 0.5 * spacing;
                const cv::Vec3d base(P(0, 0) * x + P(0, 1) * y0 + P(0, 2) * z + P(0, 3),
                                     P(1, 0) * x + P(1, 1) * y0 + P(1, 2) * z + P(1, 3),
                                     P(2, 0) * x + P(2, 1) * y0 + P(2, 2) * z + P(2, 3));
                const cv::Vec3d step(P(0, 1) * spacing, P(1, 1) * spacing, P(2, 1) * spacing);
                const int cols = v.mask.cols;
                const int rows = v.mask.rows;
                for (int j = 0; j < out.ny; ++j) {
                    if (!alive[size_t(j)])
                        continue;
                    const double pw = base[2] + j * step[2];
                    bool keep = false;
                    if (pw > 1e-9) {
                        const double u = (base[0] + j * step[0]) / pw;
                        const double w = (base[1] + j * step[1]) / pw;
                        if (!conservative) {
                            if (u >= 0.0 && w >= 0.0 && u < cols && w < rows)
                                keep = v.mask.ptr<std::uint8_t>(int(w))[int(u)] != 0;
                        } else {
                            const double s = v.distanceShrink;
                            const double reach = (cellRadius * v.focal / pw + v.slack) / s + 1.0;
                            const double us = u / s;
                            const double ws = w / s;
                            const int dc = v.distance.cols;
                            const int dr = v.distance.rows;
                            if (us >= 0.0 && ws >= 0.0 && us < dc && ws < dr)
                                keep = v.distance.ptr<float>(int(ws))[int(us)] <= reach;
                            else
                                keep = us > -reach && ws > -reach && us < dc + reach && ws < dr + reach;
                        }
                    }
                    if (!keep) {
                        alive[size_t(j)] = 0;
                        --living;
                    }
                }
            }
            for (int j = 0; j < out.ny; ++j)
                out.cells[out.index(i, j, k)] = alive[size_t(j)];
        }
        const int done = ++slabsDone;
        if (control.progress)
            control.progress(double(done) / out.nz);
    });
    return !stopped.load();
}

bool removeSmallParts(VoxelVolume &volume, double minShare, const std::function<bool()> &stopRequested)
{
    const size_t total = volume.cells.size();
    std::vector<std::int32_t> label(total, 0);
    std::vector<size_t> sizes(1, 0);
    std::vector<size_t> stack;
    const int nx = volume.nx, ny = volume.ny, nz = volume.nz;
    for (size_t start = 0; start < total; ++start) {
        if (start % kStopCheckCells == 0 && stopRequested && stopRequested())
            return false;
        if (!volume.cells[start] || label[start])
            continue;
        const std::int32_t id = std::int32_t(sizes.size());
        size_t count = 0;
        stack.push_back(start);
        label[start] = id;
        while (!stack.empty()) {
            const size_t c = stack.back();
            stack.pop_back();
            ++count;
            const int i = int(c % size_t(nx));
            const int j = int((c / size_t(nx)) % size_t(ny));
            const int k = int(c / (size_t(nx) * size_t(ny)));
            const int nb[6][3] = {{i - 1, j, k}, {i + 1, j, k}, {i, j - 1, k}, {i, j + 1, k}, {i, j, k - 1}, {i, j, k + 1}};
            for (const auto &n : nb) {
                if (n[0] < 0 || n[1] < 0 || n[2] < 0 || n[0] >= nx || n[1] >= ny || n[2] >= nz)
                    continue;
                const size_t m = volume.index(n[0], n[1], n[2]);
                if (volume.cells[m] && !label[m]) {
                    label[m] = id;
                    stack.push_back(m);
                }
            }
        }
        sizes.push_back(count);
    }
    const size_t largest = sizes.size() > 1 ? *std::max_element(sizes.begin() + 1, sizes.end()) : 0;
    for (size_t c = 0; c < total; ++c)
        if (volume.cells[c] && double(sizes[size_t(label[c])]) < minShare * double(largest))
            volume.cells[c] = 0;
    return true;
}

bool occupiedBounds(const VoxelVolume &volume, cv::Vec3d &lo, cv::Vec3d &hi)
{
    int lower[3] = {volume.nx, volume.ny, volume.nz};
    int upper[3] = {-1, -1, -1};
    for (int k = 0; k < volume.nz; ++k)
        for (int j = 0; j < volume.ny; ++j)
            for (int i = 0; i < volume.nx; ++i) {
                if (!volume.occupied(i, j, k))
                    continue;
                const int at[3] = {i, j, k};
                for (int a = 0; a < 3; ++a) {
                    lower[a] = std::min(lower[a], at[a]);
                    upper[a] = std::max(upper[a], at[a]);
                }
            }
    if (upper[0] < 0)
        return false;
    for (int a = 0; a < 3; ++a) {
        lo[a] = volume.origin[a] + lower[a] * volume.spacing;
        hi[a] = volume.origin[a] + (upper[a] + 1) * volume.spacing;
    }
    return true;
}

bool surfaceCells(const VoxelVolume &volume, std::vector<cv::Vec3d> &points, std::vector<cv::Vec3d> &normals,
                  const std::function<bool()> &stopRequested)
{
    points.clear();
    normals.clear();
    auto filled = [&](int i, int j, int k) {
        return i >= 0 && j >= 0 && k >= 0 && i < volume.nx && j < volume.ny && k < volume.nz && volume.occupied(i, j, k);
    };
    for (int k = 0; k < volume.nz; ++k) {
        if (stopRequested && stopRequested())
            return false;
        for (int j = 0; j < volume.ny; ++j)
            for (int i = 0; i < volume.nx; ++i) {
                if (!volume.occupied(i, j, k))
                    continue;
                if (filled(i - 1, j, k) && filled(i + 1, j, k) && filled(i, j - 1, k) && filled(i, j + 1, k)
                    && filled(i, j, k - 1) && filled(i, j, k + 1))
                    continue;
                cv::Vec3d n(0, 0, 0);
                for (int dk = -1; dk <= 1; ++dk)
                    for (int dj = -1; dj <= 1; ++dj)
                        for (int di = -1; di <= 1; ++di)
                            if (!filled(i + di, j + dj, k + dk))
                                n += cv::Vec3d(di, dj, dk);
                const double len = cv::norm(n);
                points.push_back(volume.centre(i, j, k));
                normals.push_back(len > 0.0 ? n / len : cv::Vec3d(0, 1, 0));
            }
    }
    return true;
}

} // namespace recon
