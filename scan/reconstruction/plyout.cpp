#include "scan/reconstruction/plyout.h"

#include "scan/reconstruction/parallel.h"
#include "scan/reconstruction/reconstructionlibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace recon {

namespace {

// Numbers are formatted without the C locale, which the application sets
// from the user's environment (a decimal comma would break the format), with
// four decimals as std::to_chars writes them (the exact value rounded, ties
// to even). Most are worked out from the value times 10000 rounded to a whole
// number: that product is off by far less than a thousandth, so the nearest
// whole number is the same unless the product lies that near a tie, which
// to_chars settles.
void appendNumber(std::string &out, double v)
{
    // Room for the largest double in full.
    char buf[328];
    char *end = nullptr;
    const double scaled = std::fabs(v) * 10000.0;
    const double whole = std::floor(scaled);
    if (scaled < double(std::uint64_t(1) << 40) && std::fabs(scaled - whole - 0.5) > 1e-3) {
        const std::uint64_t units = std::uint64_t(whole) + (scaled - whole > 0.5 ? 1 : 0);
        char *p = buf;
        if (std::signbit(v))
            *p++ = '-';
        p = std::to_chars(p, buf + sizeof buf, units / 10000).ptr;
        std::uint64_t decimals = units % 10000;
        *p = '.';
        for (int d = 4; d >= 1; --d) {
            p[d] = char('0' + decimals % 10);
            decimals /= 10;
        }
        end = p + 5;
    } else {
        end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4).ptr;
    }
    out.append(buf, end);
}

void appendNumber(std::string &out, int v)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Rows are formatted in pieces on several threads, a piece for each file,
// and written in order; between rounds of pieces the writer looks at the
// abandon request. Returns false when abandoned or a file failed.
template <class Format>
bool writeRows(const std::vector<std::ofstream *> &files, size_t rows, const Format &format,
               const std::function<bool()> &abandon)
{
    constexpr size_t PieceRows = 16384;
    const int threads = workerThreads(4);
    std::vector<std::vector<std::string>> pieces(static_cast<size_t>(threads), std::vector<std::string>(files.size()));
    const auto good = [&files]() {
        return std::all_of(files.begin(), files.end(), [](const std::ofstream *file) { return bool(*file); });
    };
    for (size_t from = 0; from < rows && good(); from += PieceRows * size_t(threads)) {
        parallelFor(threads, threads, [&](int t) {
            std::vector<std::string> &out = pieces[size_t(t)];
            for (std::string &piece : out)
                piece.clear();
            const size_t begin = std::min(rows, from + size_t(t) * PieceRows);
            const size_t end = std::min(rows, begin + PieceRows);
            for (size_t r = begin; r < end; ++r)
                format(out, r);
        });
        for (size_t f = 0; f < files.size(); ++f)
            for (const std::vector<std::string> &piece : pieces)
                files[f]->write(piece[f].data(), std::streamsize(piece[f].size()));
        if (abandon && abandon())
            return false;
    }
    return good();
}

// Writes the points, and the triangles when given, to each target; a point's
// coordinates are formatted once for all of them.
bool writeTargets(const std::vector<PlyTarget> &targets, const std::vector<cv::Vec3d> &points,
                  const std::vector<cv::Vec3i> *triangles, const std::function<bool()> &abandon)
{
    const size_t faces = triangles ? triangles->size() : 0;
    std::vector<std::ofstream> streams(targets.size());
    std::vector<std::ofstream *> files;
    for (size_t f = 0; f < targets.size(); ++f) {
        std::ofstream &file = streams[f];
        file.open(targets[f].path + PartialFileSuffix, std::ios::binary | std::ios::trunc);
        std::string header = "ply\nformat ascii 1.0\ncomment built-in silhouette reconstruction\nelement vertex ";
        header += std::to_string(points.size());
        header += "\nproperty float x\nproperty float y\nproperty float z\n";
        if (targets[f].coloursBgr)
            header += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
        header += "element face " + std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n";
        file.write(header.data(), std::streamsize(header.size()));
        files.push_back(&file);
    }
    const auto vertex = [&](std::vector<std::string> &out, size_t i) {
        const cv::Vec3d p = toModelFrame(points[i]);
        std::string &first = out[0];
        const size_t start = first.size();
        for (int a = 0; a < 3; ++a) {
            if (a)
                first += ' ';
            appendNumber(first, p[a]);
        }
        for (size_t f = 1; f < out.size(); ++f)
            out[f].append(first, start, std::string::npos);
        for (size_t f = 0; f < out.size(); ++f) {
            if (const std::vector<cv::Vec3b> *colours = targets[f].coloursBgr) {
                const cv::Vec3b &c = (*colours)[i];
                for (int ch = 2; ch >= 0; --ch) {
                    out[f] += ' ';
                    appendNumber(out[f], int(c[ch]));
                }
            }
            out[f] += '\n';
        }
    };
    const auto face = [&](std::vector<std::string> &out, size_t f) {
        const cv::Vec3i &t = (*triangles)[f];
        for (std::string &piece : out) {
            piece += '3';
            for (int a = 0; a < 3; ++a) {
                piece += ' ';
                appendNumber(piece, t[a]);
            }
            piece += '\n';
        }
    };
    bool ok = writeRows(files, points.size(), vertex, abandon) && writeRows(files, faces, face, abandon);
    for (std::ofstream &file : streams) {
        file.close();
        ok = ok && !file.fail();
    }
    ok = ok && !(abandon && abandon());
    for (const PlyTarget &target : targets) {
        const std::string part = target.path + PartialFileSuffix;
        ok = ok && std::rename(part.c_str(), target.path.c_str()) == 0;
        if (!ok)
            std::remove(part.c_str());
    }
    return ok;
}

} // namespace

cv::Vec3d toModelFrame(const cv::Vec3d &p)
{
    // A proper rotation: (-x, z, y) keeps the triangles' winding.
    return cv::Vec3d(-p[0], p[2], p[1]);
}

bool writePly(const std::string &path, const std::vector<cv::Vec3d> &points,
              const std::vector<cv::Vec3b> *coloursBgr, const std::vector<cv::Vec3i> *triangles,
              const std::function<bool()> &abandon)
{
    return writeTargets({{path, coloursBgr}}, points, triangles, abandon);
}

bool writePlyClouds(const std::vector<PlyTarget> &targets, const std::vector<cv::Vec3d> &points,
                    const std::function<bool()> &abandon)
{
    return !targets.empty() && writeTargets(targets, points, nullptr, abandon);
}

} // namespace recon
