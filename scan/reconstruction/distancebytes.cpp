#include "scan/reconstruction/distancebytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace recon {

namespace {

// The largest squared distance whose byte is below 255.
constexpr int LastBelowCap = 255 * 255;
// A column distance standing for "this far or farther": its square alone
// already makes 255.
constexpr int Far = 256;

// The byte of each squared distance up to LastBelowCap, and 255 one past it.
// The root less one half, rounded with ties to even: a whole root k stays k
// when even and becomes k - 1 when odd; any other root is rounded down.
struct ByteOfSquare {
    ByteOfSquare()
    {
        int root = 0;
        for (int n = 0; n <= LastBelowCap; ++n) {
            while ((root + 1) * (root + 1) <= n)
                ++root;
            table[size_t(n)] = std::uint8_t(root * root == n && root % 2 == 1 ? root - 1 : root);
        }
        table[LastBelowCap + 1] = 255;
    }
    std::array<std::uint8_t, LastBelowCap + 2> table;
};

// Down a column, the distance to the nearest zero pixel above or at each
// pixel; then up, to the nearest either way. Row by row, so that the rows
// are read and written in order.
void columnsDown(const std::uint8_t *__restrict zeros, const std::uint16_t *__restrict above,
                 std::uint16_t *__restrict here, int cols)
{
    for (int c = 0; c < cols; ++c) {
        const std::uint16_t down = std::uint16_t(above[c] + 1);
        here[c] = zeros[c] == 0 ? std::uint16_t(0) : std::min(down, std::uint16_t(Far));
    }
}

void columnsUp(const std::uint16_t *__restrict below, std::uint16_t *__restrict here, int cols)
{
    for (int c = 0; c < cols; ++c)
        here[c] = std::min(here[c], std::uint16_t(below[c] + 1));
}

// A parabola (x - at)^2 + g(at)^2 of the lower envelope of a row, the
// lowest (or as low as another) from `from` on.
struct Piece {
    int at;
    int from;
    std::int64_t square; // g(at)^2
    std::int64_t lift;   // g(at)^2 + at^2: its value at 0
};

// The bytes of one row from its column distances `g`: the lower envelope,
// taken on whole x only, of the parabolas (x - p)^2 + g(p)^2 of the columns
// p within reach of a zero pixel. A parabola lowest at no whole x of the
// row never joins it, so that each piece covers at least one pixel.
void rowBytes(const std::uint16_t *g, int cols, const std::uint8_t *byteOf, Piece *pieces, std::uint8_t *out)
{
    int top = -1;
    for (int q = 0; q < cols; ++q) {
        if (g[q] >= Far)
            continue;
        const std::int64_t square = std::int64_t(g[q]) * g[q];
        const std::int64_t lift = square + std::int64_t(q) * q;
        // q's parabola is at most the top one's from x >= rise / run on.
        std::int64_t rise = 0;
        std::int64_t run = 1;
        while (top >= 0) {
            rise = lift - pieces[top].lift;
            run = 2 * std::int64_t(q - pieces[top].at);
            if (rise > pieces[top].from * run)
                break;
            --top;
        }
        int from = 0;
        if (top >= 0) {
            if (rise > (cols - 1) * run)
                continue;
            // Halfway between columns equally far from zero pixels; else
            // whole numbers below 2^53 and a quotient at least 1 / run off
            // any other whole number: the rounded division finds the same
            // whole number above it.
            if (square == pieces[top].square)
                from = (q + pieces[top].at + 1) / 2;
            else
                from = int(std::ceil(double(rise) / double(run)));
        }
        pieces[++top] = Piece{q, from, square, lift};
    }
    int x = 0;
    for (int e = 0; e <= top; ++e) {
        const Piece &piece = pieces[e];
        const int end = e < top ? pieces[e + 1].from : cols;
        for (; x < end; ++x) {
            const std::int64_t value = std::int64_t(x - piece.at) * (x - piece.at) + piece.square;
            out[x] = byteOf[std::min(value, std::int64_t(LastBelowCap + 1))];
        }
    }
    std::memset(out + x, 255, size_t(cols - x));
}

} // namespace

void distanceBytes(const cv::Mat &zeros, cv::Mat &out)
{
    CV_Assert(zeros.type() == CV_8UC1);
    out.create(zeros.size(), CV_8UC1);
    const int rows = zeros.rows;
    const int cols = zeros.cols;
    if (rows == 0 || cols == 0)
        return;
    static const ByteOfSquare byteOf;
    thread_local std::vector<std::uint16_t> columnDistance;
    thread_local std::vector<Piece> pieces;
    columnDistance.resize(size_t(rows) * size_t(cols));
    pieces.resize(size_t(cols));
    const std::uint8_t *first = zeros.ptr<std::uint8_t>(0);
    for (int c = 0; c < cols; ++c)
        columnDistance[size_t(c)] = first[c] == 0 ? 0 : Far;
    for (int r = 1; r < rows; ++r) {
        std::uint16_t *here = columnDistance.data() + size_t(r) * size_t(cols);
        columnsDown(zeros.ptr<std::uint8_t>(r), here - cols, here, cols);
    }
    // Each row's bytes as soon as its column distances are final.
    for (int r = rows - 1; r >= 0; --r) {
        std::uint16_t *here = columnDistance.data() + size_t(r) * size_t(cols);
        if (r < rows - 1)
            columnsUp(here + cols, here, cols);
        rowBytes(here, cols, byteOf.table.data(), pieces.data(), out.ptr<std::uint8_t>(r));
    }
}

} // namespace recon
