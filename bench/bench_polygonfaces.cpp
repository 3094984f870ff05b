// Processor time of splitting one model-file face of many corners into
// triangles, as the OBJ and PLY readers do (formats/polygonfaces.h): a comb
// with corners along its base, a band wound twenty times, a star, a random
// star (sorted random angles, random distances between 0.1 and 1) and a
// random maze's outline, of 100k and 1M corners by default. Each line says
// whether the triangles keep the face's area, or why the face was refused,
// and how long the whole OBJ file of that face takes to read. With --clip,
// each face is also ear-clipped alone with the readers' bound of work
// (mesh/faceearclip.h), as faces of up to 1000 corners are, for comparison.
// With --file, it reads instead one OBJ file of many small faces (100k by
// default) turned every way and written with six decimals, as other
// programs write them: faces that double back on an edge, combs, stars,
// darts, convex ones; it reports the time of their splits alone and of the
// whole read, and how many faces' triangles cover more than the face.
//
//   build/bin/bench_polygonfaces [--clip] [comb|spiral|star|randomstar|maze ...] [corners ...]
//   build/bin/bench_polygonfaces --file [faces]
#include <QBuffer>
#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "formats/modellimits.h"
#include "formats/polygonfaces.h"
#include "formats/simple_obj.h"
#include "mesh/faceearclip.h"
#include "support/concavefaces.h"

namespace {

const std::vector<std::string> Shapes = {"comb", "spiral", "star", "randomstar", "maze"};

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QVector<MyVector3D> shape(const std::string &name, int corners)
{
    if (name == "comb")
        return concavefaces::combOfCorners(corners);
    if (name == "spiral")
        return concavefaces::spiral(corners, 20);
    if (name == "randomstar")
        return concavefaces::randomStar(corners, 1);
    if (name == "maze")
        return concavefaces::mazeOfCorners(corners, 1, 0.2);
    return concavefaces::star(corners / 2, 1.0, 0.3);
}

// Whether the triangles, seen along z, add up to the face's area both with
// their turn and without.
bool keepsArea(const QVector<MyVector3D> &face, const int *triangles, int count, double &unsignedArea)
{
    double area = 0;
    unsignedArea = 0;
    for (int k = 0; k + 2 < count; k += 3) {
        const MyVector3D &a = face[triangles[k]], &b = face[triangles[k + 1]], &c = face[triangles[k + 2]];
        const double t = 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        area += t;
        unsignedArea += std::fabs(t);
    }
    const double expected = concavefaces::areaXY(face);
    return std::fabs(area - expected) <= 1e-9 * expected && std::fabs(unsignedArea - expected) <= 1e-9 * expected;
}

void run(const std::string &name, int corners, bool clipToo)
{
    const QVector<MyVector3D> face = shape(name, corners);
    const int n = face.size();
    const qint64 work = ModelLimits().faceSplitWork;
    polygonfaces::Corners triangles;
    double best = 1e300;
    polygonfaces::Outcome outcome = polygonfaces::Outcome::Split;
    // The machine may be busy: the fastest of a few runs, fewer for slow ones.
    for (int i = 0; i < 3; ++i) {
        const double start = processorSeconds();
        outcome = polygonfaces::split(face.constData(), n, triangles, work);
        best = std::min(best, processorSeconds() - start);
        if (best > 2)
            break;
    }
    double unsignedArea = 0;
    const bool kept = outcome == polygonfaces::Outcome::Split
        && keepsArea(face, triangles.constData(), triangles.size(), unsignedArea);
    std::printf("%-10s %7d corners: split in %7.3f s of processor time (%.0f ns a corner), ", name.c_str(), n, best,
                best / n * 1e9);
    if (outcome != polygonfaces::Outcome::Split)
        std::printf("refused: too intricate");
    else
        std::printf("%7d of %7d triangles, area %s (%.6g of %.6g)", triangles.size() / 3, n - 2, kept ? "kept" : "NOT KEPT",
                    unsignedArea, concavefaces::areaXY(face));
    std::fflush(stdout);

    if (clipToo) {
        std::vector<int> clipped;
        const MyVector3D normal = name == "star" ? MyVector3D{0, -0.8, 0.6} : MyVector3D{0, 0, 1};
        const double start = processorSeconds();
        const faceearclip::Outcome c = faceearclip::clip(face.constData(), n, normal, clipped, polygonfaces::workBound(n, work));
        const double seconds = processorSeconds() - start;
        std::printf("; ear clipping alone %.3f s, %s", seconds,
                    c == faceearclip::Outcome::Finished ? "finished" : "over its bound of work");
    }

    // The face as a file: its vertices and the face line, read whole.
    QByteArray text = concavefaces::objText(face);
    QBuffer file(&text);
    file.open(QIODevice::ReadOnly);
    Simple_OBJ obj;
    const double readStart = processorSeconds();
    obj.loadFromDevice(file);
    const double read = processorSeconds() - readStart;
    std::printf("; as an OBJ file of %.1f MB read in %.3f s%s\n", text.size() / 1e6, read, obj.failed() ? ", FAILED" : "");
    std::fflush(stdout);
}

// The flat outline of the k-th face of the file, counter-clockwise.
QVector<MyVector3D> smallFace(int k, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> count(2, 5);
    switch (k % 6) {
    case 0:
        return concavefaces::twoSpikes();
    case 1:
        return concavefaces::comb(count(rng));
    case 2: { // a star of random tips and depth
        QVector<MyVector3D> p;
        const int tips = count(rng) + 2;
        const double inner = std::uniform_real_distribution<double>(0.2, 0.7)(rng);
        for (int i = 0; i < 2 * tips; ++i) {
            const double r = i % 2 ? inner : 1.0, a = M_PI * i / tips;
            p.append({r * std::cos(a), r * std::sin(a), 0});
        }
        return p;
    }
    case 3: // a dart
        return {{0, 0, 0}, {2, 0.6, 0}, {4, 0, 0}, {2, 4, 0}};
    case 4: {
        QVector<MyVector3D> p;
        const int n = count(rng) + 3;
        for (int i = 0; i < n; ++i)
            p.append({std::cos(2 * M_PI * i / n), std::sin(2 * M_PI * i / n), 0});
        return p;
    }
    default: // a square with the middles of its sides
        return {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}};
    }
}

void runFile(int faces)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> place(-200, 200), size(0.5, 50);
    std::vector<QVector<MyVector3D>> turned;
    std::vector<double> areas;
    QByteArray text;
    int vertices = 0;
    for (int k = 0; k < faces; ++k) {
        const QVector<MyVector3D> flat = smallFace(k, rng);
        const concavefaces::Rotation r = concavefaces::randomRotation(rng);
        const double s = size(rng);
        const MyVector3D at{place(rng), place(rng), place(rng)};
        const QVector<MyVector3D> face = concavefaces::turnedAndRounded(flat, r, s, at);
        QByteArray line = "f";
        for (const MyVector3D &q : face) {
            text += "v " + QByteArray::number(q.x, 'f', 6) + ' ' + QByteArray::number(q.y, 'f', 6) + ' '
                + QByteArray::number(q.z, 'f', 6) + '\n';
            line += ' ' + QByteArray::number(++vertices);
        }
        text += line + '\n';
        turned.push_back(face);
        areas.push_back(s * s * concavefaces::areaXY(flat));
    }
    const qint64 work = ModelLimits().faceSplitWork;
    polygonfaces::Corners triangles;
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const double start = processorSeconds();
        for (const QVector<MyVector3D> &face : turned)
            polygonfaces::split(face.constData(), face.size(), triangles, work);
        best = std::min(best, processorSeconds() - start);
    }
    // Covering more by a thousandth: far beyond what six decimals move.
    int covering = 0;
    for (size_t k = 0; k < turned.size(); ++k) {
        const QVector<MyVector3D> &face = turned[k];
        polygonfaces::split(face.constData(), face.size(), triangles, work);
        double unsignedArea = 0;
        for (int c = 0; c + 2 < triangles.size(); c += 3) {
            const MyVector3D &a = face[triangles[c]];
            unsignedArea += MyVector3D::crossProduct(face[triangles[c + 1]] - a, face[triangles[c + 2]] - a).length() / 2;
        }
        covering += unsignedArea > areas[k] * 1.001;
    }
    std::printf("%d faces of %d corners: split in %.3f s of processor time (%.0f ns a corner), %d cover more than "
                "their area; ",
                faces, vertices, best, best / vertices * 1e9, covering);
    std::fflush(stdout);
    QBuffer file(&text);
    file.open(QIODevice::ReadOnly);
    double read = 1e300;
    bool failed = false;
    for (int i = 0; i < 3; ++i) {
        Simple_OBJ obj;
        file.seek(0);
        const double start = processorSeconds();
        obj.loadFromDevice(file);
        read = std::min(read, processorSeconds() - start);
        failed = failed || obj.failed();
    }
    std::printf("as an OBJ file of %.1f MB read in %.3f s%s\n", text.size() / 1e6, read, failed ? ", FAILED" : "");
}

} // namespace

int main(int argc, char **argv)
{
    // The readers' debug lines are not part of the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    std::vector<std::string> shapes;
    std::vector<int> sizes;
    bool clipToo = false;
    if (argc > 1 && std::string(argv[1]) == "--file") {
        runFile(argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--clip")
            clipToo = true;
        else if (std::find(Shapes.begin(), Shapes.end(), a) != Shapes.end())
            shapes.push_back(a);
        else if (std::atoi(a.c_str()) >= 3)
            sizes.push_back(std::atoi(a.c_str()));
        else {
            std::fprintf(stderr, "usage: bench_polygonfaces [--clip] [comb|spiral|star|randomstar|maze ...] [corners ...]\n"
                                 "       bench_polygonfaces --file [faces]\n");
            return 2;
        }
    }
    if (shapes.empty())
        shapes = Shapes;
    if (sizes.empty())
        sizes = {100000, 1000000};
    for (const std::string &s : shapes) {
        for (int n : sizes)
            run(s, n, clipToo);
    }
    return 0;
}
