#include "scan/reconstruction/plyout.h"

#include <charconv>
#include <cstdio>
#include <fstream>

namespace recon {

namespace {

// Numbers are formatted without the C locale, which the application sets
// from the user's environment (a decimal comma would break the format).
void appendNumber(std::string &out, double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    out.append(buf, r.ptr);
}

void appendNumber(std::string &out, int v)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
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
    const std::string part = path + ".part";
    const size_t faces = triangles ? triangles->size() : 0;
    bool ok = false;
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        std::string out = "ply\nformat ascii 1.0\ncomment built-in silhouette reconstruction\nelement vertex ";
        out += std::to_string(points.size());
        out += "\nproperty float x\nproperty float y\nproperty float z\n";
        if (coloursBgr)
            out += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
        out += "element face " + std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n";
        bool abandoned = false;
        auto flush = [&](bool always) {
            if (always || out.size() > (1u << 20)) {
                file.write(out.data(), std::streamsize(out.size()));
                out.clear();
                // Between blocks the writer also looks at the abandon request.
                abandoned = abandoned || (abandon && abandon());
            }
        };
        for (size_t i = 0; i < points.size() && file && !abandoned; ++i) {
            const cv::Vec3d p = toModelFrame(points[i]);
            for (int a = 0; a < 3; ++a) {
                if (a)
                    out += ' ';
                appendNumber(out, p[a]);
            }
            if (coloursBgr) {
                const cv::Vec3b &c = (*coloursBgr)[i];
                for (int ch = 2; ch >= 0; --ch) {
                    out += ' ';
                    appendNumber(out, int(c[ch]));
                }
            }
            out += '\n';
            flush(false);
        }
        for (size_t f = 0; f < faces && file && !abandoned; ++f) {
            const cv::Vec3i &t = (*triangles)[f];
            out += '3';
            for (int a = 0; a < 3; ++a) {
                out += ' ';
                appendNumber(out, t[a]);
            }
            out += '\n';
            flush(false);
        }
        flush(true);
        file.close();
        ok = !file.fail() && !abandoned;
    }
    if (ok && !(abandon && abandon()))
        ok = std::rename(part.c_str(), path.c_str()) == 0;
    else
        ok = false;
    if (!ok)
        std::remove(part.c_str());
    return ok;
}

} // namespace recon
