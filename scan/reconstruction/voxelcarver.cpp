#include "scan/reconstruction/voxelcarver.h"

#include "scan/reconstruction/distancebytes.h"
#include "scan/reconstruction/parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

int gridCount(double from, double to, double spacing)
{
    return std::max(1, int(std::ceil((to - from) / spacing - 1e-9)));
}

// Of the squares of `shrink` pixels that `silhouette` (a part of the
// picture, its top left pixel at `offset` within the first square) reaches,
// those holding some silhouette pixel get 0 in `anyThere` and those made of
// silhouette pixels only get 255 in `allThere`; pixels off `silhouette` are
// background. Both are the squares' part of the small picture.
void markSquares(const cv::Mat &silhouette, cv::Point offset, int shrink, cv::Mat anyThere, cv::Mat allThere)
{
    const int full = shrink * shrink;
    thread_local std::vector<std::uint16_t> columnCount;
    for (int r = 0; r < anyThere.rows; ++r) {
        // Silhouette pixels in each column of the row of squares.
        columnCount.assign(size_t(anyThere.cols) * size_t(shrink), 0);
        std::uint16_t *count = columnCount.data() + offset.x;
        const int first = std::max(r * shrink, offset.y);
        const int end = std::min((r + 1) * shrink, offset.y + silhouette.rows);
        for (int y = first; y < end; ++y) {
            const std::uint8_t *m = silhouette.ptr<std::uint8_t>(y - offset.y);
            for (int x = 0; x < silhouette.cols; ++x)
                count[x] = std::uint16_t(count[x] + (m[x] != 0 ? 1 : 0));
        }
        std::uint8_t *any = anyThere.ptr<std::uint8_t>(r);
        std::uint8_t *all = allThere.ptr<std::uint8_t>(r);
        for (int c = 0; c < anyThere.cols; ++c) {
            int inside = 0;
            for (int x = c * shrink; x < (c + 1) * shrink; ++x)
                inside += columnCount[size_t(x)];
            if (inside > 0)
                any[c] = 0;
            if (inside == full)
                all[c] = 255;
        }
    }
}

} // namespace

void prepareDistances(CarveView &view, int shrink)
{
    if (view.pictureSize.empty())
        view.pictureSize = view.mask.size() + cv::Size(view.maskOrigin.x, view.maskOrigin.y);
    // The picture padded with background to whole squares, so that each
    // small pixel is exactly one square; only the squares the mask reaches
    // are looked at, the others hold no silhouette.
    const int cols = (view.pictureSize.width + shrink - 1) / shrink;
    const int rows = (view.pictureSize.height + shrink - 1) / shrink;
    const cv::Rect part = cv::Rect(view.maskOrigin, view.mask.size()) & cv::Rect(0, 0, cols * shrink, rows * shrink);
    const cv::Rect squares = part.empty()
        ? cv::Rect()
        : cv::Rect(cv::Point(part.x / shrink, part.y / shrink),
                   cv::Point((part.br().x + shrink - 1) / shrink, (part.br().y + shrink - 1) / shrink));
    // The buffers are the thread's own, as the pictures of a series share one size.
    thread_local cv::Mat empty, whole;
    empty.create(rows, cols, CV_8U);
    empty.setTo(255);
    // Wholly inside only within the squares the mask reaches; a ring of
    // squares around them, which are not, bounds every inside distance, so
    // that these are worked out on that part of the small picture alone.
    const cv::Rect around = (squares + cv::Point(-1, -1) + cv::Size(2, 2)) & cv::Rect(0, 0, cols, rows);
    whole.create(around.size(), CV_8U);
    whole.setTo(0);
    if (!squares.empty())
        markSquares(view.mask(part - view.maskOrigin), part.tl() - squares.tl() * shrink, shrink, empty(squares),
                    whole(squares - around.tl()));
    // Rounded down (whole odd distances one lower still): lower bounds.
    distanceBytes(empty, view.distance);
    distanceBytes(whole, view.insideDistance);
    view.insideOrigin = around.tl();
    view.distanceShrink = shrink;
}

namespace {

// The conservative carving, column by column: a cell goes once one view
// shows its whole extent, and the slack, off the silhouette.
bool carveReaching(const std::vector<CarveView> &views, const CarveControl &control, VoxelVolume &out)
{
    const cv::Vec3d lo = out.origin;
    const double spacing = out.spacing;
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
                const double s = v.distanceShrink;
                const int dc = v.distance.cols;
                const int dr = v.distance.rows;
                for (int j = 0; j < out.ny; ++j) {
                    if (!alive[size_t(j)])
                        continue;
                    const double pw = base[2] + j * step[2];
                    bool keep = false;
                    if (pw > 1e-9) {
                        const double us = (base[0] + j * step[0]) / pw / s;
                        const double ws = (base[1] + j * step[1]) / pw / s;
                        const double reach = (cellRadius * v.focal / pw + v.slack) / s + 1.0;
                        if (us >= 0.0 && ws >= 0.0 && us < dc && ws < dr)
                            keep = v.distance.ptr<std::uint8_t>(int(ws))[int(us)] <= reach;
                        else
                            keep = us > -reach && ws > -reach && us < dc + reach && ws < dr + reach;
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

// Cells along each side of a block that the fine carving settles at once.
constexpr int Block = 4;

enum class BlockSight { Outside, Inside, InDoubt };

// Where one view sees a ball (centre, radius): wholly off its silhouette,
// wholly on it, or either. The ball's picture lies within `spread` of its
// centre's; a square of the distance pictures is a whole number of mask
// pixels, and a point in it lies at most half its diagonal from its centre.
class BallSight
{
public:
    explicit BallSight(const CarveView &v) : m_view(v)
    {
        for (int c = 0; c < 3; ++c) {
            m_row[0][c] = v.P(0, c);
            m_row[1][c] = v.P(1, c);
            m_row[2][c] = v.P(2, c);
        }
        m_depthNorm = cv::norm(m_row[2]);
    }

    BlockSight operator()(const cv::Vec3d &centre, double radius) const
    {
        const cv::Matx34d &P = m_view.P;
        const double pw = P(2, 0) * centre[0] + P(2, 1) * centre[1] + P(2, 2) * centre[2] + P(2, 3);
        const double nearest = pw - radius * m_depthNorm;
        if (nearest <= 1e-9)
            return BlockSight::InDoubt;
        const double u = (P(0, 0) * centre[0] + P(0, 1) * centre[1] + P(0, 2) * centre[2] + P(0, 3)) / pw;
        const double w = (P(1, 0) * centre[0] + P(1, 1) * centre[1] + P(1, 2) * centre[2] + P(1, 3)) / pw;
        // A point d from the centre moves in the picture by
        // ((row0 - u row2) . d, (row1 - w row2) . d) / its depth.
        const double spread = radius * std::sqrt(cv::norm(m_row[0] - u * m_row[2], cv::NORM_L2SQR)
                                                 + cv::norm(m_row[1] - w * m_row[2], cv::NORM_L2SQR)) / nearest;
        const double s = m_view.distanceShrink;
        const double us = u / s;
        const double ws = w / s;
        if (us >= 0.0 && ws >= 0.0 && us < m_view.distance.cols && ws < m_view.distance.rows) {
            const double margin = std::sqrt(2.0);
            if ((m_view.distance.ptr<std::uint8_t>(int(ws))[int(us)] - margin) * s > spread)
                return BlockSight::Outside;
            const cv::Point inside = cv::Point(int(us), int(ws)) - m_view.insideOrigin;
            const cv::Mat &insideDistance = m_view.insideDistance;
            if (inside.x >= 0 && inside.y >= 0 && inside.x < insideDistance.cols && inside.y < insideDistance.rows
                && (insideDistance.ptr<std::uint8_t>(inside.y)[inside.x] - margin) * s > spread)
                return BlockSight::Inside;
            return BlockSight::InDoubt;
        }
        const double dx = std::max({0.0, -u, u - m_view.pictureSize.width});
        const double dy = std::max({0.0, -w, w - m_view.pictureSize.height});
        return std::hypot(dx, dy) > spread ? BlockSight::Outside : BlockSight::InDoubt;
    }

private:
    const CarveView &m_view;
    cv::Vec3d m_row[3];
    double m_depthNorm = 1.0;
};

// The centres of a grid's cells along one axis, worked out as
// VoxelVolume::centre does.
std::vector<double> axisCentres(double origin, double spacing, int count)
{
    std::vector<double> at(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        at[size_t(i)] = origin + (i + 0.5) * spacing;
    return at;
}

// The cells of a block, from (i0, j0, k0) on, with `cells` along each axis.
struct BlockCells {
    const double *x; // the centres' coordinates along each axis
    const double *y;
    const double *z;
    int cells[3];
};

// Clears the living cells of a block whose centres' pictures in a view fall
// off its silhouette pixels. The products of the projection are taken once
// for each coordinate; every sum adds the same terms in the same order as a
// single point's projection would, so that each cell is decided exactly as
// on its own.
void carveBlockCells(const CarveView &v, const BlockCells &block, std::uint8_t *alive)
{
    const cv::Matx34d &P = v.P;
    double px[3][Block], py[3][Block], pz[3][Block];
    for (int r = 0; r < 3; ++r) {
        for (int t = 0; t < block.cells[0]; ++t)
            px[r][t] = P(r, 0) * block.x[t];
        for (int t = 0; t < block.cells[1]; ++t)
            py[r][t] = P(r, 1) * block.y[t];
        for (int t = 0; t < block.cells[2]; ++t)
            pz[r][t] = P(r, 2) * block.z[t];
    }
    const double left = v.maskOrigin.x, top = v.maskOrigin.y;
    const double cols = v.mask.cols, rows = v.mask.rows;
    const size_t step = v.mask.step[0];
    for (int k = 0; k < block.cells[2]; ++k)
        for (int j = 0; j < block.cells[1]; ++j) {
            std::uint8_t *row = alive + Block * (j + Block * k);
            bool living = false;
            for (int i = 0; i < block.cells[0]; ++i)
                living = living || row[i];
            if (!living)
                continue;
            // The row's pictures first, then their pixels: the arithmetic
            // does not wait on the loads.
            std::ptrdiff_t at[Block];
            for (int i = 0; i < block.cells[0]; ++i) {
                const double pw = px[2][i] + py[2][j] + pz[2][k] + P(2, 3);
                const double u = (px[0][i] + py[0][j] + pz[0][k] + P(0, 3)) / pw - left;
                const double w = (px[1][i] + py[1][j] + pz[1][k] + P(1, 3)) / pw - top;
                const bool onMask = pw > 1e-9 && u >= 0.0 && w >= 0.0 && u < cols && w < rows;
                at[i] = onMask ? std::ptrdiff_t(int(w)) * std::ptrdiff_t(step) + int(u) : -1;
            }
            for (int i = 0; i < block.cells[0]; ++i)
                row[i] = row[i] && at[i] >= 0 && v.mask.data[at[i]] != 0;
        }
}

// Blocks along x and y that the fine carving first looks at together: what
// a view settles for the group it settles for each of its blocks.
constexpr int GroupBlocks = 4;

// The exact carving: a cell stays when its centre falls on every silhouette.
bool carveCentres(const std::vector<CarveView> &views, const CarveControl &control, VoxelVolume &out)
{
    const std::vector<size_t> order = spreadOrder(views.size());
    std::vector<BallSight> sights;
    sights.reserve(views.size());
    for (size_t o : order)
        sights.emplace_back(views[o]);
    const int bx = (out.nx + Block - 1) / Block;
    const int by = (out.ny + Block - 1) / Block;
    const int bz = (out.nz + Block - 1) / Block;
    const std::vector<double> xs = axisCentres(out.origin[0], out.spacing, out.nx);
    const std::vector<double> ys = axisCentres(out.origin[1], out.spacing, out.ny);
    const std::vector<double> zs = axisCentres(out.origin[2], out.spacing, out.nz);
    // The balls around a block's and a group's centre that hold their cells'
    // centres.
    const double radius = 0.5 * (Block - 1) * out.spacing * std::sqrt(3.0);
    const double groupSide = GroupBlocks * Block - 1;
    const double groupRadius = 0.5 * out.spacing * std::sqrt(2.0 * groupSide * groupSide + (Block - 1) * (Block - 1));
    std::atomic<int> slabsDone{0};
    std::atomic<bool> stopped{false};

    parallelFor(bz, control.threads, [&](int kb) {
        if (stopped.load() || (control.stopRequested && control.stopRequested())) {
            stopped = true;
            return;
        }
        std::vector<size_t> groupDoubtful, doubtful;
        std::uint8_t alive[Block * Block * Block];
        for (int jg = 0; jg < by; jg += GroupBlocks) {
            if (control.stopRequested && control.stopRequested()) {
                stopped = true;
                return;
            }
            for (int ig = 0; ig < bx; ig += GroupBlocks) {
                // Views that see the whole group on their silhouette need no
                // look at its blocks; one that sees it wholly off clears it.
                const cv::Vec3d groupCentre = out.origin
                    + cv::Vec3d(ig * Block + 0.5 * GroupBlocks * Block, jg * Block + 0.5 * GroupBlocks * Block,
                                (kb + 0.5) * Block)
                        * out.spacing;
                groupDoubtful.clear();
                bool outside = false;
                for (size_t o = 0; o < order.size() && !outside; ++o) {
                    switch (sights[o](groupCentre, groupRadius)) {
                    case BlockSight::Outside:
                        outside = true;
                        break;
                    case BlockSight::InDoubt:
                        groupDoubtful.push_back(o);
                        break;
                    case BlockSight::Inside:
                        break;
                    }
                }
                if (outside)
                    continue;
                for (int jb = jg; jb < std::min(by, jg + GroupBlocks); ++jb)
                    for (int ib = ig; ib < std::min(bx, ig + GroupBlocks); ++ib) {
                        const cv::Vec3d centre = out.origin + cv::Vec3d(ib + 0.5, jb + 0.5, kb + 0.5) * (Block * out.spacing);
                        doubtful.clear();
                        bool blockOutside = false;
                        for (size_t g = 0; g < groupDoubtful.size() && !blockOutside; ++g) {
                            switch (sights[groupDoubtful[g]](centre, radius)) {
                            case BlockSight::Outside:
                                blockOutside = true;
                                break;
                            case BlockSight::InDoubt:
                                doubtful.push_back(order[groupDoubtful[g]]);
                                break;
                            case BlockSight::Inside:
                                break;
                            }
                        }
                        if (blockOutside)
                            continue;
                        const int i0 = ib * Block, j0 = jb * Block, k0 = kb * Block;
                        const BlockCells block{&xs[size_t(i0)], &ys[size_t(j0)], &zs[size_t(k0)],
                                               {std::min(out.nx - i0, Block), std::min(out.ny - j0, Block),
                                                std::min(out.nz - k0, Block)}};
                        std::fill(std::begin(alive), std::end(alive), 1);
                        for (size_t d : doubtful)
                            carveBlockCells(views[d], block, alive);
                        for (int k = 0; k < block.cells[2]; ++k)
                            for (int j = 0; j < block.cells[1]; ++j)
                                std::copy_n(&alive[Block * (j + Block * k)], block.cells[0],
                                            &out.cells[out.index(i0, j0 + j, k0 + k)]);
                    }
            }
        }
        const int done = ++slabsDone;
        if (control.progress)
            control.progress(double(done) / bz);
    });
    return !stopped.load();
}

} // namespace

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
    return conservative ? carveReaching(views, control, out) : carveCentres(views, control, out);
}

namespace {

// Where the first occupied cell of a row lies at or after `from` (`count`
// when none does); whole words of empty cells are passed at once.
int nextOccupied(const std::uint8_t *row, int from, int count)
{
    int i = from;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + i, sizeof word);
        if (word)
            break;
    }
    while (i < count && !row[i])
        ++i;
    return i;
}

// Where the first empty cell of a row lies at or after `from` (`count` when
// none does); whole words of occupied cells (1 each) are passed at once.
int nextEmpty(const std::uint8_t *row, int from, int count)
{
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    int i = from;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, row + i, sizeof word);
        if (word != Ones)
            break;
    }
    while (i < count && row[i])
        ++i;
    return i;
}

// A run of occupied cells along x in one row (j, k) of the grid.
struct Run {
    int from = 0; // first cell
    int to = 0;   // one past the last
    int parent = 0;
};

int rootOf(std::vector<Run> &runs, int r)
{
    while (runs[size_t(r)].parent != r) {
        runs[size_t(r)].parent = runs[size_t(runs[size_t(r)].parent)].parent;
        r = runs[size_t(r)].parent;
    }
    return r;
}

// Joins the runs of two neighbouring rows that share a cell's x.
void joinRows(std::vector<Run> &runs, int a, int aEnd, int b, int bEnd)
{
    while (a < aEnd && b < bEnd) {
        const Run &ra = runs[size_t(a)];
        const Run &rb = runs[size_t(b)];
        if (ra.from < rb.to && rb.from < ra.to) {
            const int x = rootOf(runs, a), y = rootOf(runs, b);
            if (x != y)
                runs[size_t(std::max(x, y))].parent = std::min(x, y);
        }
        if (ra.to < rb.to)
            ++a;
        else
            ++b;
    }
}

} // namespace

bool removeSmallParts(VoxelVolume &volume, double minShare, const std::function<bool()> &stopRequested)
{
    // The parts are found as runs along x joined across rows (six-neighbour
    // connection: runs of neighbouring rows join where they share an x).
    const int nx = volume.nx, ny = volume.ny, nz = volume.nz;
    std::vector<Run> runs;
    std::vector<int> rowStart(size_t(ny) * size_t(nz) + 1, 0);
    for (int k = 0; k < nz; ++k) {
        if (stopRequested && stopRequested())
            return false;
        for (int j = 0; j < ny; ++j) {
            rowStart[size_t(j) + size_t(ny) * size_t(k)] = int(runs.size());
            const std::uint8_t *row = &volume.cells[volume.index(0, j, k)];
            for (int i = nextOccupied(row, 0, nx); i < nx; i = nextOccupied(row, i, nx)) {
                Run run;
                run.from = i;
                i = nextEmpty(row, i, nx);
                run.to = i;
                run.parent = int(runs.size());
                runs.push_back(run);
            }
        }
    }
    rowStart.back() = int(runs.size());
    const auto rowRuns = [&](int j, int k, int &begin, int &end) {
        const size_t r = size_t(j) + size_t(ny) * size_t(k);
        begin = rowStart[r];
        end = rowStart[r + 1];
    };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j) {
            int a, aEnd;
            rowRuns(j, k, a, aEnd);
            if (a == aEnd)
                continue;
            int b, bEnd;
            if (j > 0) {
                rowRuns(j - 1, k, b, bEnd);
                joinRows(runs, a, aEnd, b, bEnd);
            }
            if (k > 0) {
                rowRuns(j, k - 1, b, bEnd);
                joinRows(runs, a, aEnd, b, bEnd);
            }
        }
    std::vector<size_t> size(runs.size(), 0);
    size_t largest = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        size_t &s = size[size_t(rootOf(runs, int(r)))];
        s += size_t(runs[r].to - runs[r].from);
        largest = std::max(largest, s);
    }
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j) {
            int a, aEnd;
            rowRuns(j, k, a, aEnd);
            for (int r = a; r < aEnd; ++r)
                if (double(size[size_t(rootOf(runs, r))]) < minShare * double(largest))
                    std::fill_n(&volume.cells[volume.index(runs[size_t(r)].from, j, k)], runs[size_t(r)].to - runs[size_t(r)].from, 0);
        }
    return true;
}

bool occupiedBounds(const VoxelVolume &volume, cv::Vec3d &lo, cv::Vec3d &hi)
{
    int lower[3] = {volume.nx, volume.ny, volume.nz};
    int upper[3] = {-1, -1, -1};
    for (int k = 0; k < volume.nz; ++k)
        for (int j = 0; j < volume.ny; ++j) {
            const std::uint8_t *row = &volume.cells[volume.index(0, j, k)];
            const int first = nextOccupied(row, 0, volume.nx);
            if (first == volume.nx)
                continue;
            int last = volume.nx - 1;
            while (!row[last])
                --last;
            lower[0] = std::min(lower[0], first);
            upper[0] = std::max(upper[0], last);
            lower[1] = std::min(lower[1], j);
            upper[1] = std::max(upper[1], j);
            lower[2] = std::min(lower[2], k);
            upper[2] = std::max(upper[2], k);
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
                  int threads, const std::function<bool()> &stopRequested)
{
    points.clear();
    normals.clear();
    // A row of the grid (nullptr past the grid's border).
    const auto rowAt = [&](int j, int k) -> const std::uint8_t * {
        if (j < 0 || k < 0 || j >= volume.ny || k >= volume.nz)
            return nullptr;
        return &volume.cells[volume.index(0, j, k)];
    };
    // Calls visit(i) for each surface cell of row (j, k), in order along x.
    const auto surfaceRow = [&](int j, int k, const auto &visit) {
        const std::uint8_t *row = rowAt(j, k);
        const std::uint8_t *sides[4] = {rowAt(j - 1, k), rowAt(j + 1, k), rowAt(j, k - 1), rowAt(j, k + 1)};
        const bool enclosed = sides[0] && sides[1] && sides[2] && sides[3];
        for (int i = nextOccupied(row, 0, volume.nx); i < volume.nx; i = nextOccupied(row, i, volume.nx)) {
            // A run of occupied cells: its ends have an empty neighbour
            // along x (or the border), the cells between only where a
            // neighbouring row has one.
            const int from = i, to = nextEmpty(row, i, volume.nx);
            for (; i < to; ++i) {
                if (i > from && i + 1 < to && enclosed && sides[0][i] && sides[1][i] && sides[2][i] && sides[3][i])
                    continue;
                visit(i);
            }
        }
    };
    // Each slab of z on its own: first how many surface cells it holds, then
    // its cells in their place, so that the order is the grid's and the
    // lists are filled once, not grown.
    std::atomic<bool> stopped{false};
    const auto slabs = [&](const std::function<void(int)> &slab) {
        parallelFor(volume.nz, threads, [&](int k) {
            if (stopped.load() || (stopRequested && stopRequested())) {
                stopped = true;
                return;
            }
            slab(k);
        });
        return !stopped.load();
    };
    std::vector<size_t> first(size_t(volume.nz) + 1, 0);
    if (!slabs([&](int k) {
            size_t count = 0;
            for (int j = 0; j < volume.ny; ++j)
                surfaceRow(j, k, [&count](int) { ++count; });
            first[size_t(k) + 1] = count;
        }))
        return false;
    for (size_t k = 0; k < size_t(volume.nz); ++k)
        first[k + 1] += first[k];
    points.resize(first.back());
    normals.resize(first.back());
    return slabs([&](int k) {
        size_t at = first[size_t(k)];
        for (int j = 0; j < volume.ny; ++j) {
            const std::uint8_t *around[3][3];
            for (int dk = -1; dk <= 1; ++dk)
                for (int dj = -1; dj <= 1; ++dj)
                    around[dk + 1][dj + 1] = rowAt(j + dj, k + dk);
            surfaceRow(j, k, [&](int i) {
                // Outward: towards the empty cells around (sums of whole
                // numbers, exact in any order).
                cv::Vec3d n(0, 0, 0);
                for (int dk = -1; dk <= 1; ++dk)
                    for (int dj = -1; dj <= 1; ++dj) {
                        const std::uint8_t *row = around[dk + 1][dj + 1];
                        for (int di = -1; di <= 1; ++di) {
                            const int x = i + di;
                            if (!row || x < 0 || x >= volume.nx || !row[x])
                                n += cv::Vec3d(di, dj, dk);
                        }
                    }
                const double len = cv::norm(n);
                points[at] = volume.centre(i, j, k);
                normals[at] = len > 0.0 ? n / len : cv::Vec3d(0, 1, 0);
                ++at;
            });
        }
    });
}

} // namespace recon
