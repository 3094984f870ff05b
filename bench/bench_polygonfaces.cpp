// Processor time of splitting one model-file face of many corners into
// triangles, as the OBJ and PLY readers do (formats/polygonfaces.h): a comb
// with corners along its base, a band wound twenty times, a star, a random
// star (sorted random angles, random distances between 0.1 and 1) and a
// random maze's outline, of 100k and 1M corners by default. Each line says
// whether the triangles keep the face's area, or why the face was refused,
// and how long the whole OBJ file of that face takes to read. With --clip,
// each face is also ear-clipped alone with the readers' bound of work
// (mesh/faceearclip.h), as faces of up to 1000 corners are, for comparison.
//
//   build/bin/bench_polygonfaces [--clip] [comb|spiral|star|randomstar|maze ...] [corners ...]
#include <QBuffer>
#include <QByteArray>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

} // namespace

int main(int argc, char **argv)
{
    // The readers' debug lines are not part of the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    std::vector<std::string> shapes;
    std::vector<int> sizes;
    bool clipToo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--clip")
            clipToo = true;
        else if (std::find(Shapes.begin(), Shapes.end(), a) != Shapes.end())
            shapes.push_back(a);
        else if (std::atoi(a.c_str()) >= 3)
            sizes.push_back(std::atoi(a.c_str()));
        else {
            std::fprintf(stderr, "usage: bench_polygonfaces [--clip] [comb|spiral|star|randomstar|maze ...] [corners ...]\n");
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
