// Timings of the plane-cut geometry on scan-sized input: face classification
// of a 300k-face model, and cap ear clipping of outlines of 1k, 3k and 10k
// points, checked against the plain cubic scan where that finishes in time.
//
//   build/bin/bench_cutgeometry [--plain-up-to N]   (default N = 3000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "mesh/earclip.h"
#include "mesh/mesh.h"
#include "support/cappolygons.h"
#include "support/plainearclip.h"

namespace {

// A closed, slightly bumpy sphere of radius 2 with about `faces` triangles,
// stored one vertex per corner as an imported model is.
void buildSphere(Mesh &mesh, int faces)
{
    const int rings = int(std::sqrt(faces / 2.0));
    const int segments = faces / (2 * rings);
    auto point = [&](int r, int s) {
        const double theta = M_PI * r / rings;
        const double phi = 2 * M_PI * (s % segments) / segments;
        const double radius = 2.0 + 0.01 * std::sin(7 * phi) * std::sin(5 * theta);
        return MyVector3D{radius * std::sin(theta) * std::cos(phi), radius * std::sin(theta) * std::sin(phi),
                          radius * std::cos(theta)};
    };
    mesh.currentVertices.clear();
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const MyVector3D a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            mesh.currentVertices << a << b << c << a << c << d;
        }
    }
    mesh.currentIndices.resize(mesh.currentVertices.size());
    for (int i = 0; i < mesh.currentIndices.size(); ++i)
        mesh.currentIndices[i] = unsigned(i);
    mesh.baseVertices = mesh.currentVertices;
}

void benchClassification()
{
    Mesh mesh(nullptr);
    buildSphere(mesh, 300000);
    BoundSurface surface;
    surface.p0 = {0, -10000, 0.3 + 0.01};
    surface.p1 = {-10000, 0, 0.3};
    surface.p2 = {10000, 0, 0.3};
    surface.normal = MyVector3D::crossProduct(surface.p2 - surface.p1, surface.p2 - surface.p0);

    // The classifier reports to standard output; keep it out of the table.
    std::stringstream sink;
    std::streambuf *saved = std::cout.rdbuf(sink.rdbuf());
    // The first run pays for fresh memory, as the first cut of a model does;
    // the machine may be busy, so the repeats report the fastest.
    double first = 0, fastest = 1e300;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        mesh.selection_creat(surface);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (i == 0)
            first = ms;
        else
            fastest = std::min(fastest, ms);
    }
    std::cout.rdbuf(saved);

    std::printf("classification: %d faces, %d selected, %d crossed: first run %.1f ms, repeated %.1f ms\n",
                mesh.currentIndices.size() / 3, mesh.selection.selected_faceIndices.size(),
                mesh.selection.cutFaces.size(), first, fastest);
}

bool sameTriangles(const QVector<MyVector3D> &a, const QVector<MyVector3D> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

void benchEarClip(const char *shape, const QVector<MyVector3D> &polygon, const MyVector3D &normal, int plainUpTo)
{
    QElapsedTimer timer;
    QVector<MyVector3D> fast;
    double fastMs = 1e300;
    for (int i = 0; i < 3; ++i) {
        timer.restart();
        fast = earClipPolygon(polygon, normal);
        fastMs = std::min(fastMs, timer.nsecsElapsed() / 1e6);
    }
    std::printf("ear clipping %-16s %6d points: %8.1f ms, %6d of %6d triangles", shape, polygon.size(), fastMs,
                fast.size() / 3, polygon.size() - 2);
    if (polygon.size() <= plainUpTo) {
        timer.restart();
        const QVector<MyVector3D> plain = plainEarClip(polygon, normal);
        const double plainMs = timer.nsecsElapsed() / 1e6;
        std::printf("; plain scan %9.1f ms, %s", plainMs, sameTriangles(fast, plain) ? "identical" : "DIFFERENT");
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern("");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    int plainUpTo = 3000;
    const QStringList args = app.arguments();
    const int at = args.indexOf("--plain-up-to");
    if (at >= 0 && at + 1 < args.size())
        plainUpTo = args[at + 1].toInt();

    benchClassification();

    const MyVector3D tilted = MyVector3D{0.3, -0.5, 0.8}.normalized();
    const MyVector3D origin = {0.2, -0.4, 0.7};
    for (int n : {1000, 3000, 10000}) {
        benchEarClip("rough outline", cappolygons::intoPlane(cappolygons::blob(n, 1), origin, tilted), tilted, plainUpTo);
        benchEarClip("wall with hole",
                     cappolygons::intoPlane(cappolygons::bridgedRing(n * 3 / 5, n * 2 / 5 - 2), origin, tilted), tilted,
                     plainUpTo);
        benchEarClip("straight sides", cappolygons::intoPlane(cappolygons::straightSided(n / 4), origin, tilted), tilted,
                     plainUpTo);
    }
    return 0;
}
