// Plane-cut and largest-part benchmark on scan-sized models built in memory:
// a closed, textured, bumpy body of about 300k faces, and the same body ten
// times finer (about 3M faces). Reports, in milliseconds of wall time on the
// calling thread, for each size:
// - preview: classification and preview of one cut (what a slice drag's
//   release costs), first on the fresh model and then repeated;
// - commit: cap filling, adoption and history record of that cut;
// - ring: preview and commit of horizontal cuts through a whole ring of the
//   body's corners, and the edges left open after the first of them;
// - filter: the largest-part filter on the same body with 50 loose fragments;
// and then each median of the larger model over the smaller one's, which
// stays within about ten when the costs grow in proportion to the model.
// First it cuts a closed 20 x 20 x 40 box whose sides are grids of 2.5 x 5
// cells with planes through its rows, columns and corners, and prints the
// edges each cut leaves open and the volume kept beside the right one.
// Usage: bench_cut [repeats [faces ...]]   (pin it to one core with taskset -c N)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mesh/mesh.h"
#include "support/meshbuild.h"

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// About `faces` faces (389 rings of 390 points from pole to pole for 300k),
// the radius rippled like a scanned object.
meshbuild::Soup scanBody(int faces)
{
    const int perRing = std::max(8, int(std::lround(390.0 * std::sqrt(faces / 303420.0))));
    const int rings = perRing - 1;
    QVector<QPointF> profile;
    for (int i = 0; i < rings; ++i) {
        const double theta = M_PI * i / (rings - 1);
        profile.append(QPointF(i == 0 || i == rings - 1 ? 0.0 : 1.6 * std::sin(theta), -1.9 * std::cos(theta)));
    }
    return meshbuild::revolved(profile, perRing, [](double angle, int ring) {
        return 1.0 + 0.04 * std::sin(7 * angle) * std::cos(0.05 * ring) + 0.01 * std::sin(31 * angle + ring);
    });
}

meshbuild::Soup withFragments(meshbuild::Soup body, int count)
{
    for (int k = 0; k < count; ++k) {
        const double a = 2 * M_PI * k / count;
        const meshbuild::Soup piece = k % 2 ? meshbuild::tetrahedron() : meshbuild::strip(2 + 2 * (k % 7), {0, 0, 0});
        meshbuild::Soup small = piece;
        for (MyVector3D &p : small.points)
            p = p * 0.05 + MyVector3D{2.5 * std::cos(a), 2.5 * std::sin(a), -1.8 + 0.01 * k};
        small.uvs = QVector<QVector2D>(small.points.size());
        body = meshbuild::merged(body, small);
    }
    return body;
}

// The heights of the body's rings of corners, bottom to top, poles left out.
QVector<double> ringHeights(int faces)
{
    const int perRing = std::max(8, int(std::lround(390.0 * std::sqrt(faces / 303420.0))));
    const int rings = perRing - 1;
    QVector<double> heights;
    for (int i = 1; i + 1 < rings; ++i)
        heights.append(-1.9 * std::cos(M_PI * i / (rings - 1)));
    return heights;
}

// The box of the cut tables: the kept part's open edges and volume for
// planes through corners of its grid, and one between its rows.
void boxTable()
{
    struct Row {
        const char *name;
        BoundSurface surface;
        double right;
    };
    const QVector<Row> rows = {
        {"z = 0, through a row of corners", meshbuild::plane({0, 0, 0}, {0, 0, 1}), 8000},
        {"z = 5, through a row", meshbuild::plane({0, 0, 5}, {0, 0, 1}), 6000},
        {"x = 0, through a column", meshbuild::plane({0, 0, 0}, {1, 0, 0}), 8000},
        {"tilted, through one corner of the box's edge only", meshbuild::plane({10, 10, 0}, {-0.1, -0.05, 1}), 8600},
        {"x = y, through two edges of the box", meshbuild::plane({0, 0, 0}, {1, -1, 0}), 8000},
        {"z = 2.5, between rows (control)", meshbuild::plane({0, 0, 2.5}, {0, 0, 1}), 7000},
    };
    std::fprintf(stderr, "box 20 x 20 x 40, sides of 2.5 x 5 cells:\n");
    for (const Row &row : rows) {
        Mesh m;
        meshbuild::load(m, meshbuild::gridBox({20, 20, 40}, 8, 8, 8));
        meshbuild::cut(m, row.surface);
        std::fprintf(stderr, "  %-50s open edges %3d, volume kept %8.1f (right %.0f)\n", row.name,
                     meshbuild::unmatchedEdges(m), meshbuild::signedVolume(m), row.right);
    }
}

// A slightly tilted plane at height h; the part above it is removed.
BoundSurface slicePlane(double h)
{
    return meshbuild::plane({0.05, -0.03, h}, {0.15, -0.1, -1.0});
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Figures {
    int faces = 0;
    double preview = 0;
    double commit = 0;
    double ringPreview = 0;
    double ringCommit = 0;
    double filter = 0;
    bool ok = false;
};

// One session on one model, as the view drives it: a slice drag's release
// previews a cut, which is then dropped or confirmed, and the next drag
// previews another. The first preview and commit after a load touch their
// memory for the first time; later ones reuse it.
Figures measure(int faces, int repeats)
{
    Figures out;
    const meshbuild::Soup body = scanBody(faces);
    Mesh mesh;
    QElapsedTimer timer;
    timer.start();
    meshbuild::load(mesh, body);
    out.faces = mesh.currentIndices.size() / 3;
    std::fprintf(stderr, "model: %d faces, textured, built in %lld ms\n", out.faces, timer.elapsed());

    QVector<double> previews, commits;
    double firstPreview = 0, firstCommit = 0;
    int capFaces = 0, cuts = 0;
    for (int step = 0; step < 4 * repeats; ++step) {
        BoundSurface surface = slicePlane(0.3 - 0.6 * step / (4 * repeats));
        timer.restart();
        mesh.selection_creat(surface);
        mesh.planeCut_pre_remove_unwanted_indices();
        const double preview = timer.nsecsElapsed() / 1e6;
        if (step == 0)
            firstPreview = preview;
        else
            previews << preview;
        if (step % 2 == 1) {
            mesh.deselect();
            continue;
        }
        const int before = mesh.indicesTemp.size() / 3;
        timer.restart();
        mesh.planeCut_remove_unwanted_indices();
        const double commit = timer.nsecsElapsed() / 1e6;
        if (step == 0)
            firstCommit = commit;
        else
            commits << commit;
        capFaces += mesh.currentIndices.size() / 3 - before;
        ++cuts;
    }
    std::fprintf(stderr, "%d cuts committed, %d cap faces in all, %d faces left\n", cuts, capFaces,
                 mesh.currentIndices.size() / 3);
    out.preview = median(previews);
    out.commit = median(commits);
    std::fprintf(stderr, "preview: first %.1f ms, then median %.1f ms, worst %.1f ms (goal 100)\n", firstPreview,
                 out.preview, *std::max_element(previews.begin(), previews.end()));
    std::fprintf(stderr, "commit:  first %.1f ms, then median %.1f ms, worst %.1f ms (goal 300)\n", firstCommit,
                 out.commit, *std::max_element(commits.begin(), commits.end()));

    // Cuts through whole rings of corners near the body's middle, each on
    // the fresh model: previewed, committed and undone. The first pays for
    // fresh memory and is left out of the median.
    meshbuild::load(mesh, body);
    const QVector<double> heights = ringHeights(faces);
    QVector<double> ringPreviews, ringCommits;
    int open = -1;
    for (int step = 0; step <= repeats; ++step) {
        BoundSurface surface = meshbuild::planeAtZ(heights[heights.size() / 2 + step], true);
        timer.restart();
        mesh.selection_creat(surface);
        mesh.planeCut_pre_remove_unwanted_indices();
        const double preview = timer.nsecsElapsed() / 1e6;
        timer.restart();
        mesh.planeCut_remove_unwanted_indices();
        if (step > 0) {
            ringPreviews << preview;
            ringCommits << timer.nsecsElapsed() / 1e6;
        }
        if (step == 0)
            open = meshbuild::unmatchedEdges(mesh);
        mesh.planeCut_undo();
    }
    out.ringPreview = median(ringPreviews);
    out.ringCommit = median(ringCommits);
    std::fprintf(stderr, "ring:    preview median %.1f ms, commit median %.1f ms, %d edges left open\n",
                 out.ringPreview, out.ringCommit, open);

    const meshbuild::Soup scattered = withFragments(body, 50);
    QVector<double> filters;
    int kept = 0, total = 0;
    for (int run = 0; run < repeats; ++run) {
        Mesh m;
        meshbuild::load(m, scattered);
        total = m.currentIndices.size() / 3;
        timer.restart();
        m.objectFilter_get_main_object();
        filters << timer.nsecsElapsed() / 1e6;
        kept = m.currentIndices.size() / 3;
    }
    out.filter = median(filters);
    std::fprintf(stderr, "filter: %d faces with 50 fragments -> %d kept, median %.1f ms, worst %.1f ms\n", total,
                 kept, out.filter, *std::max_element(filters.begin(), filters.end()));
    out.ok = kept == body.triangles.size() / 3;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int repeats = argc > 1 ? std::max(2, atoi(argv[1])) : 5;
    QVector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes << std::max(1000, atoi(argv[i]));
    if (sizes.isEmpty())
        sizes = {300000, 3000000};

    boxTable();
    QVector<Figures> figures;
    bool ok = true;
    for (int faces : sizes) {
        figures << measure(faces, repeats);
        ok = ok && figures.last().ok;
    }
    // Growth against the first size: about the ratio of faces when the costs
    // are linear (goal: within 12 from 300k to 3M faces).
    const Figures &base = figures.first();
    for (int i = 1; i < figures.size(); ++i) {
        const Figures &f = figures[i];
        std::fprintf(stderr,
                     "growth %d -> %d faces (x%.1f): preview x%.1f, commit x%.1f, ring preview x%.1f, "
                     "ring commit x%.1f, filter x%.1f (goal 12 for x10)\n",
                     base.faces, f.faces, double(f.faces) / base.faces, f.preview / base.preview,
                     f.commit / base.commit, f.ringPreview / base.ringPreview, f.ringCommit / base.ringCommit,
                     f.filter / base.filter);
    }
    return ok ? 0 : 1;
}
