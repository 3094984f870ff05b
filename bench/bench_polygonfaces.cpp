// Processor time of splitting one model-file face of many corners into
// triangles, as the OBJ and PLY readers do: a comb with corners along its
// base, a wound band and a star, of 10k, 40k and 100k corners by default.
// Each line also says whether the triangles keep the face's area, or why the
// face was refused, and how long the whole OBJ file of that face takes to
// read.
//
//   build/bin/bench_polygonfaces [comb|spiral|star ...] [corners ...]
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
#include "support/concavefaces.h"

namespace {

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
    return concavefaces::star(corners / 2, 1.0, 0.3);
}

void run(const std::string &name, int corners)
{
    const QVector<MyVector3D> face = shape(name, corners);
    polygonfaces::Corners triangles;
    double best = 1e300;
    polygonfaces::Outcome outcome = polygonfaces::Outcome::Split;
    // The machine may be busy: the fastest of a few runs, fewer for slow ones.
    for (int i = 0; i < 3; ++i) {
        const double start = processorSeconds();
        outcome = polygonfaces::split(face.constData(), face.size(), triangles, ModelLimits().faceSplitWork);
        best = std::min(best, processorSeconds() - start);
        if (best > 2)
            break;
    }
    if (outcome != polygonfaces::Outcome::Split) {
        std::printf("%-6s %7d corners: %9.3f s of processor time, refused: too intricate\n", name.c_str(), face.size(),
                    best);
        return;
    }
    double area = 0, unsignedArea = 0;
    for (int k = 0; k + 2 < triangles.size(); k += 3) {
        const MyVector3D &a = face[triangles[k]], &b = face[triangles[k + 1]], &c = face[triangles[k + 2]];
        const double t = 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        area += t;
        unsignedArea += std::fabs(t);
    }
    // The face as a file: its vertices and the face line, read whole.
    QByteArray text = concavefaces::objText(face);
    QBuffer file(&text);
    file.open(QIODevice::ReadOnly);
    Simple_OBJ obj;
    const double readStart = processorSeconds();
    obj.loadFromDevice(file);
    const double read = processorSeconds() - readStart;

    const double expected = concavefaces::areaXY(face);
    const bool kept = std::fabs(area - expected) <= 1e-9 * expected && std::fabs(unsignedArea - expected) <= 1e-9 * expected;
    std::printf("%-6s %7d corners: %9.3f s of processor time, %7d of %7d triangles, area %s (%.6g of %.6g); "
                "as an OBJ file of %.2f MB read in %.3f s%s\n",
                name.c_str(), face.size(), best, triangles.size() / 3, face.size() - 2, kept ? "kept" : "NOT KEPT",
                unsignedArea, expected, text.size() / 1e6, read, obj.failed() ? ", FAILED" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The readers' debug lines are not part of the table.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    std::vector<std::string> shapes;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "comb" || a == "spiral" || a == "star")
            shapes.push_back(a);
        else if (std::atoi(a.c_str()) >= 3)
            sizes.push_back(std::atoi(a.c_str()));
        else {
            std::fprintf(stderr, "usage: bench_polygonfaces [comb|spiral|star ...] [corners ...]\n");
            return 2;
        }
    }
    if (shapes.empty())
        shapes = {"comb", "spiral", "star"};
    if (sizes.empty())
        sizes = {10000, 40000, 100000};
    for (const std::string &s : shapes) {
        for (int n : sizes)
            run(s, n);
    }
    return 0;
}
