// Import and export benchmark of the mesh model on a scan-sized model: a
// textured ASCII PLY of about 300k faces with a 4096 x 4096 JPEG texture.
// Reports wall time of import and export (run on a worker thread, as in the
// application), the longest stall of the calling thread's event loop, and
// peak memory. Usage: bench_mesh_io [folder to keep the files in]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "bench/procmemory.h"
#include "mesh/mesh.h"

namespace {

constexpr int kRows = 388;
constexpr int kCols = 389; // 2 * 387 * 388 = 300312 faces
constexpr int kTextureSide = 4096;

bool writeScanPly(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const int faces = 2 * (kRows - 1) * (kCols - 1);
    QByteArray out;
    out += "ply\nformat ascii 1.0\ncomment generated scan-sized test model\ncomment TextureFile model_color.jpg\n";
    out += "element vertex " + QByteArray::number(kRows * kCols) + "\nproperty float x\nproperty float y\nproperty float z\n";
    out += "element face " + QByteArray::number(faces) + "\nproperty list uchar int vertex_indices\n"
           "property list uchar float texcoord\nend_header\n";
    char buf[256];
    // A bumpy dome of 60 mm radius, like an object on the turntable.
    for (int r = 0; r < kRows; ++r) {
        const double theta = M_PI * 0.5 * r / (kRows - 1);
        for (int c = 0; c < kCols; ++c) {
            const double phi = 2.0 * M_PI * c / (kCols - 1);
            const double radius = 60.0 + 2.0 * std::sin(7 * phi) * std::cos(5 * theta);
            const int n = std::snprintf(buf, sizeof buf, "%.6g %.6g %.6g\n", radius * std::sin(theta) * std::cos(phi),
                                        radius * std::sin(theta) * std::sin(phi), radius * std::cos(theta));
            out.append(buf, n);
        }
        if (out.size() > (1 << 22)) {
            f.write(out);
            out.clear();
        }
    }
    auto uv = [](int r, int c, char *p) {
        return std::snprintf(p, 40, " %.6g %.6g", double(c) / (kCols - 1), double(r) / (kRows - 1));
    };
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kCols; ++c) {
            const int a = r * kCols + c, b = a + 1, d = a + kCols, e = d + 1;
            const int tri[2][3] = {{a, b, e}, {a, e, d}};
            for (const auto &t : tri) {
                int n = std::snprintf(buf, sizeof buf, "3 %d %d %d 6", t[0], t[1], t[2]);
                for (int k = 0; k < 3; ++k)
                    n += uv(t[k] / kCols, t[k] % kCols, buf + n);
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
    QImage img(kTextureSide, kTextureSide, QImage::Format_RGB32);
    QRandomGenerator rng(42);
    for (int y = 0; y < kTextureSide; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < kTextureSide; ++x) {
            const int noise = int(rng.bounded(32));
            line[x] = qRgb((x / 16) % 224 + noise, (y / 16) % 224 + noise, ((x + y) / 32) % 224 + noise);
        }
    }
    return img.save(path, "JPEG", 90);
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
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });

    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(folder);
    const QString plyPath = folder + QStringLiteral("/model_color.ply");

    std::printf("generating %d-face textured PLY and %dx%d JPEG in %s\n", 2 * (kRows - 1) * (kCols - 1), kTextureSide,
                kTextureSide, qPrintable(folder));
    if (!writeScanPly(plyPath) || !writeTexture(folder + QStringLiteral("/model_color.jpg"))) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    std::printf("PLY %.1f MiB, JPEG %.1f MiB\n", QFileInfo(plyPath).size() / 1048576.0,
                QFileInfo(folder + QStringLiteral("/model_color.jpg")).size() / 1048576.0);

    // Breakdown of the import: the PLY reader alone and the texture decode alone.
    {
        QElapsedTimer t;
        t.start();
        Simple_PLY ply;
        ply.ImportFilePath = QFileInfo(plyPath);
        ply.load();
        const double readSeconds = t.nsecsElapsed() / 1e9;
        t.restart();
        const QImage texture(folder + QStringLiteral("/model_color.jpg"));
        std::printf("of which: PLY reader %.2f s (%d vertices, %d triangles), JPEG decode %.2f s (%dx%d)\n",
                    readSeconds, ply.vertexList.size(), ply.indexList.size() / 3, t.nsecsElapsed() / 1e9,
                    texture.width(), texture.height());
    }

    QThread worker;
    Mesh *mesh = new Mesh;
    mesh->moveToThread(&worker);
    worker.start();

    const long baseKb = statusKb("VmRSS");
    resetPeak();
    mesh->clear();
    mesh->import_path = QFileInfo(plyPath);
    const Phase imp = runOnWorker(mesh, "data_import", &Mesh::signal_data_import_finished,
                                  &Mesh::signal_loadMesh_failed_Mesh);
    const long importPeak = statusKb("VmHWM");
    std::printf("baseline RSS before import %.1f MiB; model: %d corners, texture %dx%d\n", baseKb / 1024.0,
                mesh->currentIndices.size(), mesh->textureImage.width(), mesh->textureImage.height());
    report("import PLY", imp, importPeak);

    const QStringList targets = {QStringLiteral("/export.obj"), QStringLiteral("/export.ply"),
                                 QStringLiteral("/export.stl")};
    for (const QString &target : targets) {
        resetPeak();
        mesh->export_path = QFileInfo(folder + target);
        const Phase exp = runOnWorker(mesh, "data_export", &Mesh::signal_data_export_finished,
                                      &Mesh::signal_data_export_failed);
        report(qPrintable(QStringLiteral("export %1").arg(target.mid(1))), exp, statusKb("VmHWM"));
    }

    worker.quit();
    worker.wait();
    delete mesh;
    return 0;
}
