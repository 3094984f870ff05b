// Import and export benchmark of the mesh model on a scan-sized model: a
// textured ASCII PLY of about 300k faces with a 4096 x 4096 JPEG texture.
// Reports wall time of import and export (run on a worker thread, as in the
// application), the longest stall of the calling thread's event loop, and
// peak memory, each against what it is measured by:
// - the floor: reading the file's bytes and parsing its numbers with
//   std::from_chars into flat arrays, timed in the same run; geometry
//   import (the model without its picture) as a multiple of it;
// - the texture decode alone: the whole import as a multiple of the longer
//   of geometry import and texture decode;
// - the model's final size (every list the mesh keeps, shared ones once)
//   plus its texture: peak memory of the import as a multiple of it.
// Usage: bench_mesh_io [folder to keep the files in [rounds, default 3]]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "bench/procmemory.h"
#include "formats/real_format.h"
#include "mesh/mesh.h"
#include "view/meshsnapshot.h"

namespace {

constexpr int Rows = 388;
constexpr int Cols = 389; // 2 * 387 * 388 = 300312 faces
constexpr int TextureSide = 4096;

bool writeScanPly(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const int faces = 2 * (Rows - 1) * (Cols - 1);
    QByteArray out;
    out += "ply\nformat ascii 1.0\ncomment generated scan-sized test model\ncomment TextureFile model_color.jpg\n";
    out += "element vertex " + QByteArray::number(Rows * Cols) + "\nproperty float x\nproperty float y\nproperty float z\n";
    out += "element face " + QByteArray::number(faces) + "\nproperty list uchar int vertex_indices\n"
           "property list uchar float texcoord\nend_header\n";
    char buf[256];
    // A bumpy dome of 60 mm radius, like an object on the turntable.
    for (int r = 0; r < Rows; ++r) {
        const double theta = M_PI * 0.5 * r / (Rows - 1);
        for (int c = 0; c < Cols; ++c) {
            const double phi = 2.0 * M_PI * c / (Cols - 1);
            const double radius = 60.0 + 2.0 * std::sin(7 * phi) * std::cos(5 * theta);
            // The writers' number text: a decimal point whatever the locale.
            char *p = realfmt::put(buf, radius * std::sin(theta) * std::cos(phi));
            *p++ = ' ';
            p = realfmt::put(p, radius * std::sin(theta) * std::sin(phi));
            *p++ = ' ';
            p = realfmt::put(p, radius * std::cos(theta));
            *p++ = '\n';
            out.append(buf, int(p - buf));
        }
        if (out.size() > (1 << 22)) {
            f.write(out);
            out.clear();
        }
    }
    auto uv = [](int r, int c, char *start) {
        char *p = start;
        *p++ = ' ';
        p = realfmt::put(p, double(c) / (Cols - 1));
        *p++ = ' ';
        p = realfmt::put(p, double(r) / (Rows - 1));
        return int(p - start);
    };
    for (int r = 0; r + 1 < Rows; ++r) {
        for (int c = 0; c + 1 < Cols; ++c) {
            const int a = r * Cols + c, b = a + 1, d = a + Cols, e = d + 1;
            const int tri[2][3] = {{a, b, e}, {a, e, d}};
            for (const auto &t : tri) {
                int n = std::snprintf(buf, sizeof buf, "3 %d %d %d 6", t[0], t[1], t[2]);
                for (int k = 0; k < 3; ++k)
                    n += uv(t[k] / Cols, t[k] % Cols, buf + n);
                buf[n++] = '\n';
                out.append(buf, n);
            }
        }
        if (out.size() > (1 << 22)) {
            f.write(out);
            out.clear();
        }
    }
    f.write(out);
    return f.error() == QFile::NoError;
}

bool writeTexture(const QString &path)
{
    QImage img(TextureSide, TextureSide, QImage::Format_RGB32);
    QRandomGenerator rng(42);
    for (int y = 0; y < TextureSide; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < TextureSide; ++x) {
            const int noise = int(rng.bounded(32));
            line[x] = qRgb((x / 16) % 224 + noise, (y / 16) % 224 + noise, ((x + y) / 32) % 224 + noise);
        }
    }
    return img.save(path, "JPEG", 90);
}

// The floor of an import: the file's bytes read and its numbers parsed into
// flat arrays, nothing else. Returns the time and checks the counts.
struct Floor {
    double seconds = 0;
    size_t vertices = 0;
    size_t corners = 0;
};

const char *skipBlank(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
    return p;
}

template <typename T>
const char *number(const char *p, const char *end, T &out)
{
    p = skipBlank(p, end);
    const auto r = std::from_chars(p, end, out);
    return r.ec == std::errc() ? r.ptr : end;
}

Floor timeFloor(const QString &path, int vertexCount, int faceCount)
{
    Floor floor;
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return floor;
    const QByteArray bytes = f.readAll();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    const int header = bytes.indexOf("end_header\n");
    if (header < 0)
        return floor;
    p += header + 11;
    std::vector<double> xyz(3 * size_t(vertexCount));
    std::vector<int> corners(3 * size_t(faceCount));
    std::vector<float> uv(6 * size_t(faceCount));
    for (double &v : xyz)
        p = number(p, end, v);
    for (int face = 0; face < faceCount && p < end; ++face) {
        int n = 0;
        p = number(p, end, n);
        for (int k = 0; k < 3; ++k)
            p = number(p, end, corners[3 * size_t(face) + k]);
        p = number(p, end, n);
        for (int k = 0; k < 6; ++k)
            p = number(p, end, uv[6 * size_t(face) + k]);
    }
    floor.seconds = t.nsecsElapsed() / 1e9;
    floor.vertices = p < end || skipBlank(p, end) == end ? xyz.size() / 3 : 0;
    floor.corners = corners.size();
    return floor;
}

// Bytes of every list the mesh keeps after an import, a block shared by
// several lists counted once; the texture apart. Room reserved beyond a
// list's entries (for the cuts to come) is not counted: it is never touched,
// so it takes no memory until a cut uses it.
template <typename List>
void addList(const List &list, std::set<const void *> &seen, double &bytes)
{
    if (!list.isEmpty() && seen.insert(list.constData()).second)
        bytes += double(list.size()) * sizeof(typename List::value_type);
}

double modelBytes(const Mesh &m)
{
    std::set<const void *> seen;
    double bytes = 0;
    addList(m.fileVertices, seen, bytes);
    addList(m.fileColors, seen, bytes);
    addList(m.fileUVs, seen, bytes);
    addList(m.fileIndices, seen, bytes);
    addList(m.baseVertices, seen, bytes);
    addList(m.baseNormals, seen, bytes);
    addList(m.baseColors, seen, bytes);
    addList(m.baseUVs, seen, bytes);
    addList(m.baseIndices, seen, bytes);
    addList(m.currentVertices, seen, bytes);
    addList(m.currentNormals, seen, bytes);
    addList(m.currentColors, seen, bytes);
    addList(m.currentUVs, seen, bytes);
    addList(m.currentIndices, seen, bytes);
    for (const auto &record : m.undo_StepRecord)
        addList(record, seen, bytes);
    return bytes;
}

double textureBytes(const Mesh &m)
{
    double bytes = double(m.textureImage.sizeInBytes());
    if (m.textureImageOriginal.cacheKey() != m.textureImage.cacheKey())
        bytes += double(m.textureImageOriginal.sizeInBytes());
    return bytes;
}

struct Phase {
    double seconds = 0;
    double longestStallMs = 0;
    bool ok = false;
};

// Starts `slot` on the mesh's thread and spins this thread's event loop until
// `done` or `failed`, measuring the longest gap between 5 ms timer ticks.
template <typename Done, typename Failed>
Phase runOnWorker(Mesh *mesh, const char *slot, Done done, Failed failed)
{
    Phase phase;
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        phase.longestStallMs = qMax(phase.longestStallMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    auto c1 = QObject::connect(mesh, done, &loop, [&] { phase.ok = true; loop.quit(); });
    auto c2 = QObject::connect(mesh, failed, &loop, [&] { loop.quit(); });
    clock.start();
    sinceTick.start();
    ticker.start();
    QMetaObject::invokeMethod(mesh, slot, Qt::QueuedConnection);
    loop.exec();
    phase.seconds = clock.nsecsElapsed() / 1e9;
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return phase;
}

void report(const char *what, const Phase &p, long peakKb)
{
    std::printf("%-22s %7.2f s   longest GUI-thread stall %6.1f ms   peak RSS %7.1f MiB   %s\n", what, p.seconds,
                p.longestStallMs, peakKb / 1024.0, p.ok ? "ok" : "FAILED");
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Every large block comes fresh from the system and goes back when freed,
    // so each import below pays for first touches of its memory as the
    // application's first import does, whatever ran before it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });

    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(folder);
    const QString plyPath = folder + QStringLiteral("/model_color.ply");
    const int rounds = argc > 2 ? qMax(1, std::atoi(argv[2])) : 3;

    std::printf("generating %d-face textured PLY and %dx%d JPEG in %s\n", 2 * (Rows - 1) * (Cols - 1), TextureSide,
                TextureSide, qPrintable(folder));
    if (!writeScanPly(plyPath) || !writeTexture(folder + QStringLiteral("/model_color.jpg"))) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    std::printf("PLY %.1f MiB, JPEG %.1f MiB\n", QFileInfo(plyPath).size() / 1048576.0,
                QFileInfo(folder + QStringLiteral("/model_color.jpg")).size() / 1048576.0);

    // The same model without its picture: a link to the file in a folder of
    // its own, where the texture it names is not found.
    const QString geometryFolder = folder + QStringLiteral("/geometry-only");
    QDir().mkpath(geometryFolder);
    const QString geometryPath = geometryFolder + QStringLiteral("/model_color.ply");
    QFile::remove(geometryPath);
    if (!QFile::link(plyPath, geometryPath)) {
        std::fprintf(stderr, "cannot link %s\n", qPrintable(geometryPath));
        return 1;
    }

    // Every figure is the best of several rounds: the machine is shared,
    // and a round that others slow down says nothing about the code.
    const int faces = 2 * (Rows - 1) * (Cols - 1);
    double floorBest = 1e9, decodeBest = 1e9, geometryBest = 1e9, importBest = 1e9, objBest = 1e9, emptyBest = 1e9;
    double modelMiB = 0, pictureMiB = 0, peakMiB = 0;
    QThread worker;
    worker.start();
    for (int round = 0; round < rounds; ++round) {
        const Floor floor = timeFloor(plyPath, Rows * Cols, faces);
        if (floor.vertices != size_t(Rows * Cols)) {
            std::fprintf(stderr, "the floor parse did not read the model\n");
            return 1;
        }
        QElapsedTimer decodeClock;
        decodeClock.start();
        const bool decoded = !QImage(folder + QStringLiteral("/model_color.jpg")).isNull();
        const double decodeSeconds = decodeClock.nsecsElapsed() / 1e9;
        if (!decoded) {
            std::fprintf(stderr, "the texture did not decode\n");
            return 1;
        }

        Phase geometry;
        {
            Mesh geometryOnly;
            geometryOnly.moveToThread(&worker);
            geometryOnly.import_path = QFileInfo(geometryPath);
            geometry = runOnWorker(&geometryOnly, "data_import", &Mesh::signal_data_import_finished,
                                   &Mesh::signal_loadMesh_failed_Mesh);
        }

        Mesh mesh;
        mesh.moveToThread(&worker);
        const long baseKb = statusKb("VmRSS");
        resetPeak();
        mesh.import_path = QFileInfo(plyPath);
        const Phase imp = runOnWorker(&mesh, "data_import", &Mesh::signal_data_import_finished,
                                      &Mesh::signal_loadMesh_failed_Mesh);
        const long importPeak = statusKb("VmHWM");
        if (!geometry.ok || !imp.ok || mesh.textureImage.isNull()) {
            std::fprintf(stderr, "an import failed\n");
            return 1;
        }
        if (round == 0) {
            std::printf("model: %d corners, texture %dx%d\n", mesh.currentIndices.size(), mesh.textureImage.width(),
                        mesh.textureImage.height());
            modelMiB = modelBytes(mesh) / 1048576.0;
            pictureMiB = textureBytes(mesh) / 1048576.0;
            peakMiB = (importPeak - baseKb) / 1024.0;
        }
        report("import PLY", imp, importPeak);

        const QStringList targets = {QStringLiteral("/export.obj"), QStringLiteral("/export.ply"),
                                     QStringLiteral("/export.stl")};
        for (const QString &target : targets) {
            if (round > 0 && !target.endsWith(QLatin1String(".obj")))
                continue;
            resetPeak();
            mesh.export_path = QFileInfo(folder + target);
            const Phase exp = runOnWorker(&mesh, "data_export", &Mesh::signal_data_export_finished,
                                          &Mesh::signal_data_export_failed);
            report(qPrintable(QStringLiteral("export %1").arg(target.mid(1))), exp, statusKb("VmHWM"));
            if (target.endsWith(QLatin1String(".obj")))
                objBest = std::min(objBest, exp.seconds);
        }
        // What an import over this model costs the window before the file is
        // read: the view keeps the shown model to put back on failure and
        // empties the mesh, in the GUI thread; letting the kept model go
        // afterwards happens in the mesh thread.
        QElapsedTimer emptyClock;
        emptyClock.start();
        MeshSnapshot shown = MeshSnapshot::capture(mesh);
        mesh.clear();
        const double emptySeconds = emptyClock.nsecsElapsed() / 1e9;
        emptyClock.restart();
        shown = MeshSnapshot();
        const double releaseSeconds = emptyClock.nsecsElapsed() / 1e9;
        emptyBest = std::min(emptyBest, emptySeconds);
        std::printf("keep and empty the shown model (GUI thread) %.1f ms, let it go %.1f ms\n", emptySeconds * 1e3,
                    releaseSeconds * 1e3);
        floorBest = std::min(floorBest, floor.seconds);
        decodeBest = std::min(decodeBest, decodeSeconds);
        geometryBest = std::min(geometryBest, geometry.seconds);
        importBest = std::min(importBest, imp.seconds);
        std::printf("round %d: floor %.3f s, texture decode %.3f s, geometry import %.3f s, import %.3f s\n", round + 1,
                    floor.seconds, decodeSeconds, geometry.seconds, imp.seconds);
    }

    std::printf("\nbest of %d rounds\n", rounds);
    std::printf("floor (read bytes, from_chars into flat arrays)  %.3f s\n", floorBest);
    std::printf("texture decode alone                             %.3f s\n", decodeBest);
    std::printf("geometry import                                  %.3f s = %.2f x floor (goal <= 2.5)\n",
                geometryBest, geometryBest / floorBest);
    std::printf("import with texture                              %.3f s = %.2f x max(geometry, decode) (goal <= 1.2)\n",
                importBest, importBest / std::max(geometryBest, decodeBest));
    std::printf("import peak above baseline %.1f MiB; model %.1f MiB + texture %.1f MiB: %.2f x (goal <= 1.5)\n",
                peakMiB, modelMiB, pictureMiB, peakMiB / (modelMiB + pictureMiB));
    std::printf("export OBJ with texture                          %.3f s = %.2f x floor (goal <= 0.6 s)\n", objBest,
                objBest / floorBest);
    std::printf("import over the loaded model, GUI-thread part    %.1f ms\n", emptyBest * 1e3);
    worker.quit();
    worker.wait();
    return 0;
}
