/*
 * Checks a Mesh through real files in a temporary folder: importing, exporting, clearing, texture
 * handling and giving an import up. A test writes its fixtures, hands a path to MeshWorker, which
 * queues the slot in the worker thread and waits for the success or failure signal, then reads the
 * mesh's public fields from the test thread. That reading relies on the wait, since nothing else
 * keeps the two threads apart. Input rows come from the slots ending in _data, which QtTest pairs
 * with the slot of the same name. The folder and the captured log are shared by the whole run, so
 * several tests empty their subfolder before a row.
 */
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mesh/mesh.h"
#include "support/concavefaces.h"
#include "support/logcapture.h"
#include "support/processcost.h"
#include "support/scanbomb.h"
#include "support/sparsefile.h"

namespace {

// Eight vertices and twelve triangles, hence 36 corners, wound so that the normals point outwards.
// The side of 10 gives the numbers expected below: the largest side of a model is scaled to 4,
// here by 4 / 10 = 0.4. The order of the faces matters too, because the cube test picks normals by
// corner number.
const QByteArray CubeObj = "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nv 0 0 10\nv 10 0 10\nv 10 10 10\nv 0 10 10\n"
                            "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\n"
                            "f 2 3 7\nf 2 7 6\nf 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n";

// A mesh living in its own worker thread, driven through queued calls as
// the 3D view drives it.
class MeshWorker
{
public:
    // The mesh has no parent, which moveToThread() requires. It is moved before the thread starts,
    // so queued calls are delivered to the worker's event loop from the first one on.
    MeshWorker()
        : mesh(new Mesh)
    {
        mesh->moveToThread(&thread);
        thread.start();
    }
    // The thread is stopped and waited for before the mesh is deleted. Deleting it earlier could
    // pull it away from under a slot still running in the worker.
    ~MeshWorker()
    {
        thread.quit();
        thread.wait();
        delete mesh;
    }

    // Returns true when the import finished, false when it failed; code gets
    // the failure code.
    bool import(const QString &path, int *code = nullptr)
    {
        // clear() and the path are touched directly from the test thread. That holds because the
        // previous import() or exportTo() returned only after its end was signalled, so the worker
        // is idle here.
        mesh->clear();
        mesh->import_path = QFileInfo(path);
        QSignalSpy done(mesh, &Mesh::signal_data_import_finished);
        QSignalSpy failed(mesh, &Mesh::signal_loadMesh_failed_Mesh);
        QThread *ranIn = nullptr;
        // The direct connection runs the lambda in whichever thread emits the signal, so ranIn
        // tells where the import ran. A queued or automatic connection could not be relied on to
        // show that.
        auto probe = QObject::connect(mesh, &Mesh::signal_data_import_finished, mesh,
                                      [&ranIn] { ranIn = QThread::currentThread(); }, Qt::DirectConnection);
        // Both spies and the probe are connected before the call is queued; connected later, they
        // could miss the signal of a quick import.
        QMetaObject::invokeMethod(mesh, "data_import", Qt::QueuedConnection);
        const bool ended = QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 10000);
        // The lambda holds a reference to the local ranIn. Left connected, it would write to a
        // dead stack variable when a later import finishes.
        QObject::disconnect(probe);
        if (!ended)
            qFatal("import did not end");
        // A hang, a wrong thread or a doubled signal aborts the program, so that none of them can
        // pass for the plain false of a failed import, which many tests expect.
        if (done.count() > 0 && ranIn != &thread)
            qFatal("import did not run in the worker thread");
        QTest::qWait(20); // a second signal would show up here
        if (done.count() + failed.count() != 1)
            qFatal("import ended with %d signals", done.count() + failed.count());
        // The code is the first argument of the failure signal. A finished import gives -1, which
        // is distinct from the failure codes the tests compare with, 0 among them.
        if (code)
            *code = failed.isEmpty() ? -1 : failed.first().first().toInt();
        return done.count() == 1;
    }

    // Works as import() does, with the export's slot and signals: true when the export finished,
    // false when it failed, and an abort when neither signal comes within 10 seconds. The folder
    // of the path must exist already, since the export does not create it. Here code is -1 after a
    // success as well.
    bool exportTo(const QString &path, int *code = nullptr)
    {
        mesh->export_path = QFileInfo(path);
        QSignalSpy done(mesh, &Mesh::signal_data_export_finished);
        QSignalSpy failed(mesh, &Mesh::signal_data_export_failed);
        QMetaObject::invokeMethod(mesh, "data_export", Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, 10000))
            qFatal("export did not end");
        if (code)
            *code = failed.isEmpty() ? -1 : failed.first().first().toInt();
        return done.count() == 1;
    }

    // Public, as is the mesh, so that import() can compare against the thread's address and tests
    // can reach the mesh's fields. It is declared first and so constructed before the mesh is
    // made.
    QThread thread;
    Mesh *mesh;
};

// An 8 x 8 red JPEG, whose frame header the fixtures below rewrite.
QByteArray smallRedJpeg()
{
    // A flat colour keeps the file small, well below the 1000 bytes that one test asks for. A
    // failed save would leave bytes without a frame header, which baselineFrameHeader() reports.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return bytes;
}

// Where the baseline frame header (FF C0) starts.
int baselineFrameHeader(const QByteArray &jpeg)
{
    // The fixtures below patch bytes at fixed distances from this marker, so a JPEG without one
    // ends the run instead of having bytes at meaningless places overwritten.
    const int sof = jpeg.indexOf("\xff\xc0");
    if (sof < 0)
        qFatal("no baseline frame header in the JPEG");
    return sof;
}

// A small JPEG whose header claims 65500 x 65500 pixels (16 GB decoded).
QByteArray jpegClaiming65500()
{
    QByteArray bytes = smallRedJpeg();
    // Counted from the marker, the height takes bytes 5 and 6 and the width bytes 7 and 8, high
    // byte first. 0xFFDC is 255 * 256 + 220 = 65500. The compressed data stays that of 8 x 8
    // pixels, so only the header makes the claim.
    const int sof = baselineFrameHeader(bytes);
    // FF C0, length (2), precision (1), height (2), width (2).
    for (int at : {sof + 5, sof + 7}) {
        bytes[at] = char(0xff);
        bytes[at + 1] = char(0xdc);
    }
    return bytes;
}

// A JPEG marked as one of 12-bit samples (an extended sequential frame of
// precision 12), which the 8-bit decoder does not take.
QByteArray jpegOf12BitSamples()
{
    // Two bytes change: the marker's second byte and the precision four bytes after the marker's
    // start. The samples themselves remain 8-bit ones, which is enough because the decoder refuses
    // the frame from its header.
    QByteArray bytes = smallRedJpeg();
    const int sof = baselineFrameHeader(bytes);
    // FF C1, length (2), precision (1).
    bytes[sof + 1] = char(0xc1);
    bytes[sof + 4] = char(12);
    return bytes;
}

// A picture of coloured noise: it compresses badly, as a photograph does.
QImage noise(int width, int height)
{
    // A linear congruential generator with a fixed seed, so the picture is the same on every run.
    // The 32-bit unsigned arithmetic wraps by design. The three colours come from the upper 24
    // bits; the lowest byte is left out because the low bits of such a generator repeat after
    // short periods.
    QImage img(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            img.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 0xff, int(state >> 8) & 0xff));
        }
    return img;
}

// Encodes a picture in memory. A quality of -1 leaves the choice to the picture library. Failure
// ends the run, since an empty fixture would let a test of rejected pictures pass for the wrong
// reason.
QByteArray encoded(const QImage &img, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, format, quality))
        qFatal("cannot encode a %s fixture", format);
    return bytes;
}

// An SVG drawing of many circles (about 250 kB for 3000): slow to draw, and
// a drawing may name pictures anywhere on the disk.
QByteArray svgOfCircles(int circles)
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4096\" height=\"4096\">\n";
    // The remainders keep the centres inside the 4096 x 4096 drawing. The fill runs from 0x100000
    // to at most 0x100000 + 0xefffe = 0x1ffffe, so the number has six hexadecimal digits without
    // padding.
    for (int k = 0; k < circles; ++k)
        svg += "<circle cx=\"" + QByteArray::number(k % 4096) + "\" cy=\"" + QByteArray::number(k * 7 % 4096)
            + "\" r=\"2000\" fill=\"#" + QByteArray::number(0x100000 + k * 97 % 0xeffff, 16) + "\" opacity=\"0.5\"/>\n";
    return svg + "</svg>\n";
}

// A GIF of one red pixel (a format Qt reads but cannot write).
QByteArray redPixelGif()
{
    // The length is given because the data holds zero bytes; without it the constructor would stop
    // at the first of them.
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                      35);
}

// The sum of a JPEG's first quantisation table (the luminance one, written
// first): the finer the quality, the smaller the divisors.
int firstQuantisationSum(const QByteArray &jpeg)
{
    // FF DB, length (2), precision and table number (1), 64 divisors of a byte.
    const int at = jpeg.indexOf("\xff\xdb");
    // Gives -1 when there is no table, when the 64 divisors would run past the end, or when the
    // byte before them is not 0, which means 8-bit divisors for table 0. Callers must therefore
    // test for a sum above 0 before comparing it, or -1 would look like a very fine quality.
    if (at < 0 || at + 5 + 64 > jpeg.size() || jpeg[at + 4] != 0)
        return -1;
    int sum = 0;
    // Plain char may be signed, so a divisor above 127 has to go through uchar to count as
    // positive.
    for (int k = 0; k < 64; ++k)
        sum += uchar(jpeg[at + 5 + k]);
    return sum;
}

// The same sum for the standard luminance table at a quality, scaled as the
// JPEG library scales it.
int standardLuminanceSum(int quality)
{
    // Only the sum is used, so the order of the entries need not match the order in which a file
    // stores them.
    static const int table[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                  14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                  18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                  49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    // At quality 95 the scale is 200 - 190 = 10, so an entry of 16 becomes (160 + 50) / 100 = 2
    // and one of 121 becomes 12. The 50 rounds to the nearest, and the bounds keep a divisor
    // within 1 to 255, so 10 * 10 still gives 1. The quality must be at least 1, as it is a
    // divisor below 50.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    int sum = 0;
    for (int v : table)
        sum += qBound(1, (v * scale + 50) / 100, 255);
    return sum;
}

// Writes through a file-size limit as a full disk does: every write past it
// fails (with "File too large" rather than "No space left on device").
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process,
    // whereas ignored it lets the write fail with an error the export can report. Just the soft
    // limit changes, so the destructor may raise it again without privileges. Limit and handler
    // belong to the whole process, which is why they reach the worker thread and why the scope
    // should be kept short.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the old limit is back before the old handler is, so no write can meet the
    // low limit with the signal's default action in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // The limit as it was found, both soft and hard, and next to it the handler std::signal()
    // returned; the destructor puts both back.
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// Holds the tests as private slots, which QtTest runs in the order they are declared, along with
// the helpers that write and read fixtures. The temporary folder dir is one for the whole object
// and goes when the object does, so a file written by one test is still there for the next. A new
// test should use names of its own or clear its subfolder first, particularly for pictures, since
// a leftover one beside a model would be found as its texture.
class TestMesh : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Creates the folders of the path, replaces an existing file and returns the full path, ready
    // for import(). It aborts on failure because QVERIFY contains a bare return and cannot be used
    // in a function that returns a value. The file is closed on return, so the content has been
    // handed to the system before an import opens it.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    // A file that cannot be opened gives a marker text instead of an empty array, so an absent
    // file is not mistaken for an empty one in a comparison.
    QByteArray read(const QString &name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Four vertices and two triangles, hence six corners, with texture coordinates given per face
    // corner. The second face carries 1 0, 1 1 and 0 1, so corner 4 has the coordinate (1, 1). The
    // texture line is put into the header as it is, which lets tests pass names with folders or
    // without a suffix.
    QByteArray texturedPly(const QString &textureLine)
    {
        return "ply\nformat ascii 1.0\ncomment TextureFile " + textureLine.toUtf8()
            + "\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\nelement face 2\n"
              "property list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n"
              "0 0 0\n2 0 0\n0 2 0\n2 2 1\n3 0 1 2 6 0 0 1 0 0 1\n3 1 3 2 6 1 0 1 1 0 1\n";
    }

    // The suffix of the name decides the format. QVERIFY leaves just this helper when saving
    // fails: the test is marked as failed but its remaining lines still run.
    void writeTexture(const QString &name, QColor colour)
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colour);
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QVERIFY(img.save(dir.filePath(name)));
    }

private slots:
    // QtTest calls this once before the other slots, so the messages that later tests look for are
    // captured from the first import on.
    void initTestCase() { logcapture::start(); }

    void importsCubeAsPerCornerMesh()
    {
        MeshWorker w;
        QVERIFY(w.import(write("cube.obj", CubeObj)));
        Mesh &m = *w.mesh;
        // The file's 8 vertices become 36, one for each corner of the 12 triangles, and the
        // indices simply count up. Separate corners let a vertex have a different flat normal in
        // each face it belongs to.
        QCOMPARE(m.currentVertices.size(), 36);
        QCOMPARE(m.currentNormals.size(), 36);
        QCOMPARE(m.currentIndices.size(), 36);
        for (int k = 0; k < 36; ++k)
            QCOMPARE(m.currentIndices[k], unsigned(k));
        // The scale is computed as a float and stored as a double, so the expected value is the
        // widened 0.4f and not 0.4, which differs from it. The scaled side is 4 and the centre
        // lies at 0.4 * 5 = 2.
        QCOMPARE(m.modelScale, double(0.4f));
        QCOMPARE(m.bbox.largestSide, 4.0f);
        QCOMPARE(m.bbox.maxX, 4.0f);
        QCOMPARE(m.bbox.minZ, 0.0f);
        QCOMPARE(m.modelCenter.x, double(0.4f) * 5.0);
        QVERIFY(m.faceUsing);
        QVERIFY(m.normalUsing);
        QVERIFY(!m.colorUsing);
        QVERIFY(!m.textureUsing);
        // An import leaves one record in the history, the state just loaded, and the current step
        // points at it.
        QCOMPARE(m.undo_StepRecord.size(), 1);
        QCOMPARE(m.undo_currentStep, 0);
        QCOMPARE(m.fileVertices.size(), 8);
        // Flat shading: each face's outward normal on its three corners.
        QCOMPARE(m.currentNormals[0].z, -1.0);
        // Corners 0 to 5 belong to the bottom, 6 to 11 to the top, and 12 starts the face 1 2 6 on
        // the side y = 0, whose outward normal is -y.
        QCOMPARE(m.currentNormals[2].z, -1.0);
        QCOMPARE(m.currentNormals[6].z, 1.0);
        QCOMPARE(m.currentNormals[12].y, -1.0);
        // Positions are scaled, not centred.
        QCOMPARE(m.currentVertices[1].x, 10.0 * double(0.4f));

        // The size comes back in the file's units, 10 and not the scaled 4. The call also leaves
        // modelCenter at 0, and update_bbox() is what brings it back to 2; the checks depend on
        // this order.
        const MyVector3D size = m.updateSize();
        QCOMPARE(float(size.x), 10.0f);
        QCOMPARE(float(size.y), 10.0f);
        QCOMPARE(float(size.z), 10.0f);
        QCOMPARE(m.modelCenter.x, 0.0);
        m.update_bbox();
        QCOMPARE(float(m.modelCenter.x), 2.0f);
        QCOMPARE(float(m.modelCenter.z), 2.0f);
    }

    // The edited lists share the loaded ones' blocks after an import; copies
    // of their own, with room for the cuts, replace those that are still
    // shared, and a list changed meanwhile keeps its change.
    void importedListsShareUntilGivenOwnCopies()
    {
        MeshWorker w;
        QVERIFY(w.import(write("cube.obj", CubeObj)));
        Mesh &m = *w.mesh;
        // Equal addresses mean the two lists share one block. constData() is used because data()
        // on a list that is not const would detach it and so destroy the very sharing being
        // checked.
        QCOMPARE(m.currentVertices.constData(), m.baseVertices.constData());
        QCOMPARE(m.currentNormals.constData(), m.baseNormals.constData());
        const Mesh::CornerLists shared = m.currentListsShared();
        QCOMPARE(shared.vertices.size(), 36);
        QCOMPARE(shared.normals.size(), 36);
        QVERIFY(shared.colours.isEmpty());
        QVERIFY(shared.uvs.isEmpty());

        // The copies are made from the lists handed out above, not from the mesh, so the mesh may
        // change between this call and the adoption.
        Mesh::CornerLists copies = Mesh::ownCopies(shared);
        const QVector<MyVector3D> turned(36, MyVector3D{0, 0, 1});
        // Stands for an edit made while the copies were prepared: the current normals now have a
        // block that is not the one in shared.
        m.currentNormals = QVector<MyVector3D>(36, MyVector3D{0, 0, 1});
        // Shared says which blocks the copies were made from. The vertices still have that block,
        // so their copy moves in and copies.vertices is left empty. The normals have another, so
        // the changed list stays and its copy remains unused in copies.
        m.adoptOwnCopies(shared, copies);
        QVERIFY(m.currentVertices.constData() != m.baseVertices.constData());
        QCOMPARE(m.currentVertices, m.baseVertices);
        // Room for 1024 more corners beyond the 36, so a cut can append to the list without moving
        // it at once.
        QVERIFY(m.currentVertices.capacity() >= 36 + 1024);
        QVERIFY(copies.vertices.isEmpty());
        QCOMPARE(m.currentNormals, turned);
        QCOMPARE(copies.normals, m.baseNormals);
        QVERIFY(m.currentListsShared().isEmpty());
    }

    void importsColouredPointCloud()
    {
        QByteArray ply = "ply\nformat ascii 1.0\nelement vertex 1000\nproperty float x\nproperty float y\n"
                         "property float z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\nend_header\n";
        // Points run over 0 to 9 in x and y and over 0 to 6 in z, so the largest side is 9 and the
        // scale 4 / 9. Point 5 has the colour 255 5 0, read as (1, 5 / 255, 0, 1) with full
        // opacity.
        for (int i = 0; i < 1000; ++i)
            ply += QByteArray::number(i % 10) + ' ' + QByteArray::number(i / 100) + ' ' + QByteArray::number(i % 7)
                + " 255 " + QByteArray::number(i % 256) + " 0\n";
        MeshWorker w;
        QVERIFY(w.import(write("cloud.ply", ply)));
        Mesh &m = *w.mesh;
        QCOMPARE(m.currentVertices.size(), 1000);
        QCOMPARE(m.currentColors.size(), 1000);
        QCOMPARE(m.currentColors[5], QVector4D(1.0f, 5.0f / 255.0f, 0.0f, 1.0f));
        QVERIFY(m.currentNormals.isEmpty());
        QVERIFY(m.currentIndices.isEmpty());
        QVERIFY(!m.faceUsing);
        QVERIFY(!m.normalUsing);
        QVERIFY(m.colorUsing);
        // A cloud has no corners to record, yet the history still gets its first entry, an empty
        // one.
        QCOMPARE(m.undo_StepRecord.size(), 1);
        QVERIFY(m.undo_StepRecord[0].isEmpty());
        QCOMPARE(m.modelScale, double(4.0f / 9.0f));

        // The box is expected at -999999, the value bbox.maxX also has after clear(), and the
        // centre at 0: without faces update_bbox() finds no extent to store.
        m.update_bbox();
        QCOMPARE(m.bbox.largestSide, -999999.0f);
        QCOMPARE(m.modelCenter.x, 0.0);
    }

    void texturedPlyFindsPictureBesideIt()
    {
        writeTexture("tex.jpg", Qt::red);
        MeshWorker w;
        // The folder in the texture line does not exist. Just the file name is taken from it, and
        // the picture is found next to scan.ply.
        QVERIFY(w.import(write("scan.ply", texturedPly("/elsewhere/folder/tex.jpg"))));
        Mesh &m = *w.mesh;
        QVERIFY(m.textureUsing);
        QCOMPARE(m.texture_path.absoluteFilePath(), QFileInfo(dir.filePath("tex.jpg")).absoluteFilePath());
        QCOMPARE(m.textureImage.size(), QSize(8, 8));
        QCOMPARE(m.textureImageOriginal.size(), QSize(8, 8));
        QCOMPARE(m.currentUVs.size(), 6);
        QCOMPARE(m.currentUVs[4], QVector2D(1, 1));
    }

    void rejectsUnreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");
        QTest::newRow("unknown suffix") << "model.dae" << QByteArray("<x/>") << 4 << "unsupported suffix: model.dae";
        QTest::newRow("empty obj") << "empty.obj" << QByteArray() << 1 << "the file holds no vertex";
        QTest::newRow("empty stl") << "empty.stl" << QByteArray() << 1 << "the file holds no vertex";
        QTest::newRow("single point") << "point.obj" << QByteArray("v 1 2 3\n") << 1 << "the model has no extent";
        QTest::newRow("coincident points") << "same.obj" << QByteArray("v 1 2 3\nv 1 2 3\nv 1 2 3\nf 1 2 3\n") << 1
                                           << "the model has no extent";
        // The scale would be 4 / 1e-39 = 4e39, beyond the largest float of about 3.4e38. The
        // extent is not zero, so the cause differs from that of the coincident points.
        QTest::newRow("too small to scale") << "tiny.obj" << QByteArray("v 0 0 0\nv 1e-39 0 0\nv 0 1e-39 0\nf 1 2 3\n") << 1
                                            << "the model is too small to scale";
        // The stated bound is half the largest float, about 3.40282e38 / 2. Two coordinates within
        // it, one at each end, are still a distance apart that a float can hold.
        QTest::newRow("too large to measure") << "huge.obj" << QByteArray("v -1e300 0 0\nv 1e300 0 0\nv 0 1 0\nf 1 2 3\n") << 1
                                              << "the coordinates are too large (up to 1e+300; at most 1.70141e+38 are taken)";
        // Each fits a float, but the distance between them does not.
        QTest::newRow("too large across") << "wide.obj" << QByteArray("v -3e38 0 0\nv 3e38 0 0\nv 0 1 0\nf 1 2 3\n") << 1
                                          << "the coordinates are too large (up to 3e+38; at most 1.70141e+38 are taken)";
        QTest::newRow("short ply") << "short.ply"
                                   << QByteArray("ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty "
                                                 "float y\nproperty float z\nend_header\n0 0 0\n")
                                   << 2 << "file ends after 1 of 3 vertex lines";
        QTest::newRow("bad stl") << "bad.stl" << QByteArray("solid\nfacet normal 0 0 1\nvertex 0 0 0\nendsolid\n") << 0 << "1 facets but 1 vertices";
    }
    void rejectsUnreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(QString, cause);
        MeshWorker w;
        // A good model is loaded first, so that anything the failing import leaves behind of it
        // shows up in the checks below.
        QVERIFY(w.import(write("good.obj", CubeObj)));
        int got = -1;
        QVERIFY(!w.import(write(name, content), &got));
        QCOMPARE(got, code);
        QVERIFY(w.mesh->fileVertices.isEmpty());
        QVERIFY(w.mesh->currentVertices.isEmpty());
        QCOMPARE(w.mesh->modelScale, 1.0);
        QCOMPARE(w.mesh->lastError(), cause);
        // Code 4 stands for a suffix that is not supported; in that row the history is not looked
        // at. In the others one empty record remains and undo has nothing to go back to.
        if (code != 4) {
            // No record of the earlier model survives to be restored by undo.
            QCOMPARE(w.mesh->undo_StepRecord.size(), 1);
            QVERIFY(w.mesh->undo_StepRecord[0].isEmpty());
            QVERIFY(!w.mesh->planeCut_undo());
        }
    }

    void missingFileIsRejected()
    {
        MeshWorker w;
        int code = -1;
        QVERIFY(!w.import(dir.filePath("absent.stl"), &code));
        QCOMPARE(code, 1);
    }

    void exportThenImportKeepsGeometry_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("obj") << "obj";
        QTest::newRow("ply") << "ply";
        QTest::newRow("stl") << "stl";
        // A name in capitals is the same format as in small letters.
        QTest::newRow("OBJ") << "OBJ";
        QTest::newRow("Stl") << "Stl";
    }
    void exportThenImportKeepsGeometry()
    {
        QFETCH(QString, suffix);
        MeshWorker w;
        QVERIFY(w.import(write("cube.obj", CubeObj)));
        // The additional dot in the name checks that the suffix is what follows the last dot, and
        // that the part before it is not taken for a format.
        const QString out = dir.filePath("round/cube.v1." + suffix);
        QDir().mkpath(dir.filePath("round"));
        QVERIFY(w.exportTo(out));
        QVERIFY(QFileInfo::exists(out));

        MeshWorker back;
        QVERIFY(back.import(out));
        const Mesh &a = *w.mesh;
        const Mesh &b = *back.mesh;
        QCOMPARE(b.currentIndices.size(), 36);
        QCOMPARE(b.fileVertices.size(), 36); // one vertex per corner in the written file
        // Equal scales show that the file holds the original coordinates. Had the scaled ones been
        // written, the largest side would be 4 and the second import would arrive at a scale of 1
        // instead of 0.4.
        QCOMPARE(b.modelScale, a.modelScale);
        for (int k = 0; k < 36; ++k) {
            // Corners are compared through the indices, so the test does not depend on the order
            // of the vertices. The tolerance allows for numbers that went through text or through
            // the floats of a binary file.
            const MyVector3D &p = a.currentVertices[int(a.currentIndices[k])];
            const MyVector3D &q = b.currentVertices[int(b.currentIndices[k])];
            QVERIFY2(qAbs(p.x - q.x) < 1e-6 && qAbs(p.y - q.y) < 1e-6 && qAbs(p.z - q.z) < 1e-6,
                     qPrintable(QStringLiteral("corner %1").arg(k)));
            QCOMPARE(b.currentNormals[k].z, a.currentNormals[k].z);
        }
    }

    void texturedExportWritesPictureFirst()
    {
        writeTexture("model_color.jpg", Qt::blue);
        MeshWorker w;
        // The first model lies in a subfolder with no picture beside it, the second next to the
        // picture. Importing both into one mesh shows that a failed texture search does not spoil
        // the following import.
        QVERIFY(w.import(write("tex/model_color.ply", texturedPly("model_color.jpg"))));
        QVERIFY(w.import(write("model_color.ply", texturedPly("model_color.jpg"))));
        QVERIFY(w.mesh->textureUsing);

        const QString outDir = dir.filePath("export");
        QDir().mkpath(outDir);
        // STL has no place for a texture, so the same textured mesh is saved without a picture
        // file.
        QVERIFY(w.exportTo(outDir + "/out.stl"));
        QVERIFY(!QFileInfo::exists(outDir + "/out.jpg"));

        write("export/out.jpg", "old picture");
        QVERIFY(w.exportTo(outDir + "/out.obj"));
        QImage written(outDir + "/out.jpg");
        QCOMPARE(written.size(), QSize(8, 8));
        QFile mtl(outDir + "/out.mtl");
        QVERIFY(mtl.open(QIODevice::ReadOnly));
        // The library names the picture by its file name alone, which keeps the exported folder
        // movable and lets the import find the picture beside the model.
        QVERIFY(mtl.readAll().endsWith("map_Kd out.jpg\n"));

        MeshWorker back;
        QVERIFY(back.import(outDir + "/out.obj"));
        QVERIFY(back.mesh->textureUsing);
        QCOMPARE(back.mesh->textureImage.size(), QSize(8, 8));
        QCOMPARE(back.mesh->currentUVs, w.mesh->currentUVs);
    }

    // The texture is written in the format its name says where we write that
    // format, as PNG otherwise, and the library names the file written. An
    // unchanged texture is copied from its file as it is, so opening and
    // saving again gives the same bytes; a recoloured one loses next to
    // nothing (JPEG quality 95 or finer).
    void exportWritesTheTexture_data()
    {
        QTest::addColumn<QString>("texture");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("recolour");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("copied");
        // Noise keeps its detail under compression, so a picture encoded anew differs from the
        // source bytes and cannot pass for a copy. The JPEG is made at quality 90, coarser than
        // the 95 demanded of a re-encoded one.
        const QImage picture = noise(48, 32);
        const QByteArray jpeg = encoded(picture, "JPEG", 90);
        const QByteArray png = encoded(picture, "PNG");
        QTest::newRow("unchanged JPEG") << "tex.jpg" << jpeg << false << "out.jpg" << QByteArray("jpeg") << true;
        QTest::newRow("unchanged PNG") << "tex.png" << png << false << "out.png" << QByteArray("png") << true;
        QTest::newRow("unchanged BMP") << "tex.BMP" << encoded(picture, "BMP") << false << "out.BMP" << QByteArray("bmp")
                                       << true;
        // The content decides between copying and encoding. Without a suffix the output is named
        // .png, so PNG data can be copied while JPEG data must be encoded anew. A PNG named .jpg
        // keeps the name and is turned into a real JPEG.
        QTest::newRow("no suffix, PNG inside") << "texture" << png << false << "out.png" << QByteArray("png") << true;
        QTest::newRow("no suffix, JPEG inside") << "texture" << jpeg << false << "out.png" << QByteArray("png") << false;
        QTest::newRow("GIF") << "tex.gif" << redPixelGif() << false << "out.png" << QByteArray("png") << false;
        QTest::newRow("PNG named jpg") << "tex.jpg" << png << false << "out.jpg" << QByteArray("jpeg") << false;
        QTest::newRow("recoloured JPEG") << "tex.jpg" << jpeg << true << "out.jpg" << QByteArray("jpeg") << false;
    }
    void exportWritesTheTexture()
    {
        QFETCH(QString, texture);
        QFETCH(QByteArray, content);
        QFETCH(bool, recolour);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        QFETCH(bool, copied);
        // The rows use different pictures and output names in one folder. Emptying it keeps the
        // files of an earlier row from being found by this one.
        QDir(dir.filePath("kept")).removeRecursively();
        write("kept/" + texture, content);
        MeshWorker w;
        QVERIFY(w.import(write("kept/model.ply", texturedPly(texture))));
        QVERIFY2(!w.mesh->textureImage.isNull(), qPrintable(w.mesh->textureProblem()));
        if (recolour) {
            // The inverted picture differs from the loaded one in its pixels, so the export may
            // not fall back to copying the file. The format is made RGB32 first, as it is for the
            // comparisons further down.
            QImage changed = w.mesh->textureImage.convertToFormat(QImage::Format_RGB32);
            changed.invertPixels();
            w.mesh->textureImage = changed;
        }
        // Taken before the export, as the picture the written file has to show again.
        const QImage shown = w.mesh->textureImage.convertToFormat(QImage::Format_RGB32);
        QDir().mkpath(dir.filePath("kept/out"));
        QVERIFY2(w.exportTo(dir.filePath("kept/out/out.obj")), qPrintable(w.mesh->lastError()));
        QVERIFY(read("kept/out/out.mtl").endsWith("map_Kd " + written.toUtf8() + "\n"));

        const QByteArray bytes = read("kept/out/" + written);
        QBuffer buffer;
        buffer.setData(bytes);
        // The reader gets bytes in memory and no file name, so the format it reports comes from
        // the content and not from the suffix.
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), format);
        const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back.size(), shown.size());
        // The three ways a picture can be kept: a copy is equal byte for byte, a JPEG encoded anew
        // has divisors no larger in sum than those of quality 95, and a PNG gives back the same
        // pixels because it loses nothing. The check for a sum above 0 excludes the -1 of an
        // unreadable table.
        if (copied) {
            QCOMPARE(bytes, content);
        } else if (format == "jpeg") {
            const int sum = firstQuantisationSum(bytes);
            QVERIFY2(sum > 0 && sum <= standardLuminanceSum(95), qPrintable(QString::number(sum)));
        } else {
            QCOMPARE(back, shown);
        }

        // Opened and saved again without a change: the very same picture.
        MeshWorker again;
        QVERIFY(again.import(dir.filePath("kept/out/out.obj")));
        QDir().mkpath(dir.filePath("kept/again"));
        QVERIFY(again.exportTo(dir.filePath("kept/again/again.obj")));
        // The suffix is that of the first export, so out.BMP is followed by again.BMP. Had the
        // picture been encoded a second time, a JPEG would have changed its bytes.
        QCOMPARE(read("kept/again/again." + QFileInfo(written).suffix()), bytes);
        // Saved over itself, the picture is read before it is replaced.
        QVERIFY(again.exportTo(dir.filePath("kept/out/out.obj")));
        QCOMPARE(read("kept/out/" + written), bytes);
    }

    // A name of the export that is a link is replaced by the file written;
    // nothing is written through it, wherever it leads.
    void exportReplacesLinksWithFiles_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::newRow("library out of the folder") << "out.mtl" << "../elsewhere/library.txt";
        QTest::newRow("picture out of the folder") << "out.jpg" << "../elsewhere/picture.txt";
        QTest::newRow("model out of the folder") << "out.obj" << "../elsewhere/model.txt";
        QTest::newRow("picture to a file beside it") << "out.jpg" << "beside.txt";
        QTest::newRow("library to nowhere") << "out.mtl" << "../nowhere/absent.txt";
    }
    void exportReplacesLinksWithFiles()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        // Links and files of the previous row must go, or the new link could not be created and
        // the library of one row would serve the next.
        QDir(dir.filePath("linked")).removeRecursively();
        writeTexture("linked/keep.jpg", Qt::green);
        MeshWorker w;
        QVERIFY(w.import(write("linked/keep.ply", texturedPly("keep.jpg"))));
        const QString outDir = dir.filePath("linked/out");
        const QString targetPath = QDir(outDir).filePath(target);
        const bool dangling = target.contains("nowhere");
        QDir().mkpath(outDir);
        // The target gets known content that the end of the test compares. The dangling link has
        // no target, and there the check is that none has appeared.
        if (!dangling)
            write("linked/out/" + target, "not to be written");
        // A relative target is resolved from the folder of the link, which is the export folder,
        // so the targets in the rows are written as seen from there.
        QVERIFY(QFile::link(target, outDir + "/" + link));

        QVERIFY2(w.exportTo(outDir + "/out.obj"), qPrintable(w.mesh->lastError()));
        const QFileInfo replaced(outDir + "/" + link);
        QVERIFY(!replaced.isSymLink());
        QVERIFY(replaced.isFile());
        // Whichever of the three names was the link, the whole set has to be there and be real
        // content.
        QVERIFY(read("linked/out/out.obj").startsWith("v "));
        QVERIFY(read("linked/out/out.mtl").startsWith("newmtl "));
        QCOMPARE(QImage(outDir + "/out.jpg").size(), QSize(8, 8));
        if (dangling) {
            QVERIFY(!QFileInfo::exists(targetPath));
        } else {
            QFile untouched(targetPath);
            QVERIFY(untouched.open(QIODevice::ReadOnly));
            QCOMPARE(untouched.readAll(), QByteArray("not to be written"));
        }
    }

    // The picture, the model and the library are all written and closed
    // before the first of them is renamed into place; the renames follow one
    // another with nothing in between.
    void exportPutsItsFilesInPlaceTogether()
    {
        writeTexture("together/tex.jpg", Qt::blue);
        MeshWorker w;
        QVERIFY(w.import(write("together/model.ply", texturedPly("tex.jpg"))));
        const QString outDir = dir.filePath("together/out");
        QDir().mkpath(outDir);
        // The watch is set after the folder exists and before the export starts, so the events are
        // those of the export alone. The kernel queues them, and they can be read at leisure
        // afterwards. Without IN_NONBLOCK the last read would wait for ever.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(outDir).constData(), IN_CLOSE_WRITE | IN_MOVED_TO) >= 0);
        QVERIFY(w.exportTo(outDir + "/out.obj"));

        QStringList events;
        alignas(inotify_event) char buffer[16384];
        // One read returns several events of varying length: a fixed part and then len bytes of
        // name, padded with zeros. The next event therefore starts len bytes after the fixed part,
        // and decoding the name stops at its first zero. The loop ends when the empty queue makes
        // read() return -1. The buffer is aligned because its bytes are read as inotify_event.
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                const QString name = QFile::decodeName(event->len ? event->name : "");
                events << ((event->mask & IN_MOVED_TO) ? "moved " + name : "closed " + name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        ::close(watch);
        // Three files closed, then three renamed. A rename among the first three events would mean
        // that a file went into place while another was still being written.
        QCOMPARE(events.size(), 6);
        const QStringList closed = events.mid(0, 3);
        QStringList moved = events.mid(3);
        // The order of the renames among themselves is not prescribed, so the names are sorted
        // before the comparison.
        moved.sort();
        QCOMPARE(moved, QStringList({"moved out.jpg", "moved out.mtl", "moved out.obj"}));
        // The files are written under temporary names beginning with .out. in the same folder,
        // from where a rename replaces the old file in one step.
        for (const QString &event : closed)
            QVERIFY2(event.startsWith("closed .out."), qPrintable(events.join(", ")));
    }

    void failedExportLeavesExistingFilesIntact()
    {
        writeTexture("keep.jpg", Qt::green);
        MeshWorker w;
        QVERIFY(w.import(write("keep.ply", texturedPly("keep.jpg"))));
        const QString outDir = dir.filePath("blocked");
        // The model could be written here; the library is what cannot. The old model must survive
        // nevertheless, because the files are put in place together or not at all.
        QDir().mkpath(outDir + "/out.mtl"); // a folder where the material file must go
        write("blocked/out.obj", "old model");
        int code = -1;
        QVERIFY(!w.exportTo(outDir + "/out.obj", &code));
        QCOMPARE(code, int(Simple_FILE::WriteFileError));
        QFile old(outDir + "/out.obj");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old model"));

        // The export does not create missing folders; it fails with the same code as for a blocked
        // name. A suffix it cannot write gets a code of its own.
        QVERIFY(!w.exportTo(dir.filePath("no/such/folder/out.obj"), &code));
        QCOMPARE(code, int(Simple_FILE::WriteFileError));
        QVERIFY(!w.exportTo(dir.filePath("out.dae"), &code));
        QCOMPARE(code, int(Simple_FILE::WriteUnsupported));
    }

    // Hostile and unusual files around a model that reads well: the model
    // loads (in its single colour where the picture cannot be used), the
    // import ends promptly and says why. Pictures are told by their content,
    // not their names, and only from the model's own folder.
    void texturePictureProblemsLeaveTheModel_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("taken");
        QTest::newRow("claims 65500 x 65500") << "huge.jpg" << "is 65500 x 65500 pixels; at most 8192 x 8192 are read"
                                              << false;
        QTest::newRow("a pipe") << "pipe.jpg" << "is not a regular file" << false;
        QTest::newRow("missing") << "absent.jpg" << "not found" << false;
        // Drawn, it would take minutes and could draw other files into it.
        QTest::newRow("an SVG named png") << "drawing.png" << "is not a JPEG, PNG, BMP or GIF picture" << false;
        // The %1 stands for the canonical path of the temporary folder, which is known only when
        // the test runs and is filled in there.
        QTest::newRow("a link out of the folder")
            << "outside.jpg" << "is a link out of the model's folder (to %1/elsewhere/red.jpg)" << false;
        QTest::newRow("a link to a picture beside it") << "inside.jpg" << "" << true;
        QTest::newRow("a PNG named jpg") << "png.jpg" << "" << true;
        QTest::newRow("a JPEG cut short") << "cut.jpg" << "is cut short; the rows it lacks are drawn grey" << true;
        // The decoder's own words, not the picture library's "Unknown error".
        QTest::newRow("a JPEG of 12-bit samples")
            << "twelve.jpg" << "cannot be decoded: Unsupported JPEG data precision 12" << false;
        QTest::newRow("a JPEG of its header alone")
            << "header.jpg" << "cannot be decoded: Invalid JPEG file structure: missing SOS marker" << false;
        QTest::newRow("a JPEG of three bytes")
            << "three.jpg" << "cannot be decoded: JPEG datastream contains no image" << false;
    }
    void texturePictureProblemsLeaveTheModel()
    {
        QFETCH(QString, picture);
        QFETCH(QString, problem);
        QFETCH(bool, taken);
        // The fixtures are written for every row, though a row uses one of them. A file is
        // replaced, while mkfifo() and QFile::link() fail from the second row on because the names
        // exist; their results are ignored for that reason.
        const QByteArray huge = jpegClaiming65500();
        QVERIFY(huge.size() < 1000);
        write("hostile/huge.jpg", huge);
        // Opening a pipe for reading waits until somebody writes to it, which nobody does here.
        // The file must be recognised before it is opened, or the import would hang.
        mkfifo(QFile::encodeName(dir.filePath("hostile/pipe.jpg")).constData(), 0600);
        write("hostile/drawing.png", svgOfCircles(3000));
        writeTexture("elsewhere/red.jpg", Qt::red);
        QFile::link(dir.filePath("elsewhere/red.jpg"), dir.filePath("hostile/outside.jpg"));
        writeTexture("hostile/green.jpg", Qt::green);
        QFile::link("green.jpg", dir.filePath("hostile/inside.jpg"));
        write("hostile/png.jpg", encoded(noise(64, 64), "PNG"));
        const QByteArray whole = encoded(noise(64, 64), "JPEG");
        // Two thirds keep the headers and the first rows, so the decoder has a picture to begin
        // with and runs out of data later.
        write("hostile/cut.jpg", whole.left(whole.size() * 2 / 3));
        write("hostile/twelve.jpg", jpegOf12BitSamples());
        // FF DA starts the compressed data. Cutting just before it leaves complete tables and a
        // frame header without a picture, and the check makes sure there is such a place to cut
        // at.
        QVERIFY(whole.indexOf("\xff\xda") > 0);
        write("hostile/header.jpg", whole.left(whole.indexOf("\xff\xda")));
        write("hostile/three.jpg", QByteArray("\xff\xd8\xff"));
        MeshWorker w;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(w.import(write("hostile/model.ply", texturedPly(picture))));
        QVERIFY(clock.elapsed() < 5000);
        // textureUsing stays true although the picture was refused: it goes with the model's
        // texture coordinates, and the null image is what tells that there is nothing to draw.
        QVERIFY(w.mesh->textureUsing);
        QCOMPARE(w.mesh->textureImage.isNull(), !taken);
        if (taken)
            QCOMPARE(w.mesh->textureImage.size(), picture == "inside.jpg" ? QSize(8, 8) : QSize(64, 64));
        QCOMPARE(w.mesh->currentIndices.size(), 6);
        if (problem.isEmpty()) {
            QCOMPARE(w.mesh->textureProblem(), QString());
            return;
        }
        // The link's problem names the real place of the target, so the canonical path is filled
        // in, which matters where the temporary folder is itself reached through a link.
        const QString said = QStringLiteral("texture %1 %2").arg(QFileInfo(dir.filePath("hostile/" + picture)).absoluteFilePath(),
                                                                  QString(problem).replace("%1", QFileInfo(dir.path()).canonicalFilePath()));
        QCOMPARE(w.mesh->textureProblem(), said);
        // Said once, in the log; the view then draws the single colour.
        QCOMPARE(logcapture::containing(said).size(), 1);
    }

    // A texture's work is bounded, not only its size: a JPEG of 8192 x 8192
    // pixels made of many empty scans (minutes of decoding) is refused, one
    // of a single scan taken, each within 2 s of processor time, in the mesh's
    // own thread.
    void scanBombTextureIsRefusedOrTakenWithinTwoProcessorSeconds_data()
    {
        QTest::addColumn<int>("scans");
        QTest::addColumn<QString>("problem");
        QTest::newRow("one scan") << 1 << QString();
        // The bound is on the number of scans because each scan makes the decoder go over the
        // picture again, however few bytes it takes. The size of 8192 x 8192 is itself allowed, as
        // the row with one scan shows.
        QTest::newRow("30000 scans") << 30000 << "is a JPEG of 30000 scans; at most 100 are read";
    }
    void scanBombTextureIsRefusedOrTakenWithinTwoProcessorSeconds()
    {
        QFETCH(int, scans);
        QFETCH(QString, problem);
        write("bomb/scans.jpg", scanBombJpeg(8192, scans));
        MeshWorker w;
        // Processor time, not the wall clock: a loaded machine must not make
        // a bounded decode look unbounded.
        const double before = processcost::cpuMs();
        // The time covers the whole import, reading the model included, and counts the test
        // thread's waiting as next to nothing.
        QVERIFY(w.import(write("bomb/model.ply", texturedPly("scans.jpg"))));
        const double took = processcost::cpuMs() - before;
        QVERIFY2(took < 2000, qPrintable(QStringLiteral("%1 ms of processor time").arg(took)));
        // A refused picture leaves the model as it is: six corners, a null image and the reason in
        // textureProblem().
        QCOMPARE(w.mesh->textureImage.isNull(), !problem.isEmpty());
        QCOMPARE(w.mesh->currentIndices.size(), 6);
        const QString path = QFileInfo(dir.filePath("bomb/scans.jpg")).absoluteFilePath();
        QCOMPARE(w.mesh->textureProblem(), problem.isEmpty() ? QString() : QStringLiteral("texture %1 %2").arg(path, problem));
        if (problem.isEmpty())
            QCOMPARE(w.mesh->textureImage.size(), QSize(8192, 8192));
    }

    // An import that nobody waits for any more (the view closing, another
    // model asked for) ends without decoding its picture; the next import
    // decodes it again.
    void abandonedImportEndsWithoutItsPicture()
    {
        // A hundred scans are still within the limit, so the picture is not refused for its
        // content; without the request to give up it would be decoded.
        write("slow/scans.jpg", scanBombJpeg(8192, 100));
        write("slow/model.ply", texturedPly("scans.jpg"));
        MeshWorker w;
        // The request is made before the import starts and has to outlast the clear() inside
        // import(). It holds until readyForImport(). The model file is so short that it is still
        // read whole, which is why this import finishes and only the picture is left out.
        w.mesh->abandonImport();
        const double before = processcost::cpuMs();
        QVERIFY(w.import(dir.filePath("slow/model.ply")));
        const double took = processcost::cpuMs() - before;
        QVERIFY2(took < 2000, qPrintable(QStringLiteral("%1 ms of processor time").arg(took)));
        QVERIFY(w.mesh->textureImage.isNull());
        // Nothing is wrong with the picture: the log says why it is missing,
        // the user is told nothing.
        QCOMPARE(w.mesh->textureProblem(), QString());
        const QString path = QFileInfo(dir.filePath("slow/scans.jpg")).absoluteFilePath();
        QCOMPARE(logcapture::containing(QStringLiteral("texture %1 was not read to its end: nothing waits for it any more").arg(path)).size(), 1);
        QCOMPARE(w.mesh->currentIndices.size(), 6);

        w.mesh->readyForImport();
        // A smaller picture of as many scans, so the second import shows that decoding works again
        // without taking long.
        write("slow/scans.jpg", scanBombJpeg(64, 100));
        QVERIFY(w.import(dir.filePath("slow/model.ply")));
        QCOMPARE(w.mesh->textureImage.size(), QSize(64, 64));
        QCOMPARE(w.mesh->textureProblem(), QString());
    }

    // An import given up stops reading its file, whatever the file holds, and
    // fails saying so; the next import reads the same file whole. The files
    // here are long enough to be looked at while they are read.
    void abandonedImportStopsReadingTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("triangles");

        // A simple polygon of n corners splits into n - 2 triangles, which gives the count
        // expected here. The single face holds nearly the entire work, so giving up has to be
        // noticed within a face too.
        const QVector<MyVector3D> comb = concavefaces::combOfCorners(100000);
        QTest::newRow("a face of many corners") << "comb.obj" << concavefaces::objText(comb) << comb.size() - 2;

        // A strip of 2 x 40000 points: 80000 lines of points, 79998 triangles.
        constexpr int Columns = 40000;
        QByteArray obj, ply, stl;
        // The 80 bytes of the binary header are spaces, so that it does not begin with the word
        // solid, by which text files start.
        QByteArray binaryStl(80, ' ');
        ply += "ply\nformat ascii 1.0\nelement vertex " + QByteArray::number(2 * Columns)
            + "\nproperty float x\nproperty float y\nproperty float z\nelement face "
            + QByteArray::number(2 * (Columns - 1)) + "\nproperty list uchar int vertex_indices\nend_header\n";
        stl += "solid strip\n";
        const quint32 facets = 2 * (Columns - 1);
        // The count takes the four bytes after the header. It is copied from memory, as the
        // coordinates are below, and so suits a machine of little-endian order, which is the order
        // of the format.
        binaryStl.append(reinterpret_cast<const char *>(&facets), 4);
        for (int i = 0; i < Columns; ++i) {
            for (int row = 0; row < 2; ++row) {
                const QByteArray point = QByteArray::number(i) + ' ' + QByteArray::number(row) + " 0\n";
                obj += "v " + point;
                ply += point;
            }
        }
        const auto corner = [](int column, int row) { return MyVector3D{double(column), double(row), 0.0}; };
        for (int i = 0; i + 1 < Columns; ++i) {
            // For the first column a to d are 0 to 3. PLY counts from 0 and gets 0 2 1 and 1 2 3;
            // OBJ counts from 1 and gets 1 3 2 and 2 3 4.
            const int a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            obj += "f " + QByteArray::number(a + 1) + ' ' + QByteArray::number(c + 1) + ' ' + QByteArray::number(b + 1) + '\n';
            obj += "f " + QByteArray::number(b + 1) + ' ' + QByteArray::number(c + 1) + ' ' + QByteArray::number(d + 1) + '\n';
            ply += "3 " + QByteArray::number(a) + ' ' + QByteArray::number(c) + ' ' + QByteArray::number(b) + '\n';
            ply += "3 " + QByteArray::number(b) + ' ' + QByteArray::number(c) + ' ' + QByteArray::number(d) + '\n';
            const MyVector3D quads[2][3] = {{corner(i, 0), corner(i + 1, 0), corner(i, 1)},
                                            {corner(i, 1), corner(i + 1, 0), corner(i + 1, 1)}};
            for (const auto &triangle : quads) {
                stl += "facet normal 0 0 1\nouter loop\n";
                // A binary facet has 50 bytes: 12 for the normal, left at zero, 36 for three
                // corners of three floats, and 2 for the attribute count.
                binaryStl += QByteArray(12, '\0');
                for (const MyVector3D &p : triangle) {
                    stl += "vertex " + QByteArray::number(p.x) + ' ' + QByteArray::number(p.y) + " 0\n";
                    const float xyz[3] = {float(p.x), float(p.y), 0.0f};
                    binaryStl.append(reinterpret_cast<const char *>(xyz), sizeof xyz);
                }
                stl += "endloop\nendfacet\n";
                binaryStl += QByteArray(2, '\0');
            }
        }
        stl += "endsolid strip\n";
        QTest::newRow("triangles, OBJ") << "strip.obj" << obj << int(facets);
        QTest::newRow("triangles, PLY") << "strip.ply" << ply << int(facets);
        QTest::newRow("triangles, text STL") << "strip.stl" << stl << int(facets);
        QTest::newRow("triangles, binary STL") << "binary.stl" << binaryStl << int(facets);
    }
    void abandonedImportStopsReadingTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, triangles);
        const QString path = write("abandoned/" + name, content);
        MeshWorker w;
        w.mesh->abandonImport();
        // Starts at 0 and not at -1, so that the comparison below cannot be met by a code that was
        // never set.
        int code = 0;
        QVERIFY(!w.import(path, &code));
        QCOMPARE(code, int(Simple_FILE::ReadFileError));
        QCOMPARE(w.mesh->lastError(), QStringLiteral("the import was abandoned"));
        // Tells an import that was given up from one whose file was at fault; after the next
        // import it is false again.
        QVERIFY(w.mesh->lastImportAbandoned());
        QVERIFY(w.mesh->currentIndices.isEmpty());

        // The same path is read again with the same mesh, so this also shows that the abandoned
        // attempt left no state that harms the following one.
        w.mesh->readyForImport();
        QVERIFY2(w.import(path), qPrintable(w.mesh->lastError()));
        QVERIFY(!w.mesh->lastImportAbandoned());
        QCOMPARE(w.mesh->currentIndices.size(), 3 * triangles);
    }

    // The material library and the picture are looked for beside the model,
    // by file name; names written on Windows are read alike.
    void materialLibraryIsReadBesideTheModelOnly_data()
    {
        QTest::addColumn<QByteArray>("mtllib");
        QTest::addColumn<QByteArray>("mapKd");
        QTest::addColumn<QString>("problem");
        QTest::newRow("windows picture name") << QByteArray("model.mtl") << QByteArray(".\\tex.png") << QString();
        QTest::newRow("windows library name") << QByteArray("sub\\model.mtl") << QByteArray("tex.png") << QString();
        // The folders of the name are dropped, so the import looks for a file called zero beside
        // the model and finds none. Following the path could have led to a device whose content
        // does not end.
        QTest::newRow("library outside the folder")
            << QByteArray("../../../../dev/zero") << QByteArray("tex.png")
            << "the material library cannot be read: cannot open %1/zero: no such file";
        // The first library of the line can be read and names a good picture. The second cannot be
        // opened, and that is enough to leave the model without its texture.
        QTest::newRow("second library of a line outside the folder")
            << QByteArray("model.mtl ../../../../dev/null") << QByteArray("tex.png")
            << "the material library cannot be read: cannot open %1/null: no such file";
        QTest::newRow("library is a pipe") << QByteArray("pipe.mtl") << QByteArray("tex.png")
                                           << "the material library cannot be read: cannot open %1/pipe.mtl: not a regular file";
        QTest::newRow("library is a link out of the folder")
            << QByteArray("away.mtl") << QByteArray("tex.png")
            << "the material library cannot be read: cannot open %1/away.mtl: it is a link out of the model's folder "
               "(to %2/elsewhere/lib.mtl)";
        QTest::newRow("library is a link beside it") << QByteArray("alias.mtl") << QByteArray("tex.png") << QString();
    }
    void materialLibraryIsReadBesideTheModelOnly()
    {
        QFETCH(QByteArray, mtllib);
        QFETCH(QByteArray, mapKd);
        QFETCH(QString, problem);
        // The pipe and the links cannot be created over existing ones, and the library differs
        // from row to row, so the folder is made anew.
        QDir(dir.filePath("mtl")).removeRecursively();
        write("mtl/model.mtl", "newmtl m\nmap_Kd " + mapKd + "\n");
        writeTexture("mtl/tex.png", Qt::green);
        mkfifo(QFile::encodeName(dir.filePath("mtl/pipe.mtl")).constData(), 0600);
        write("elsewhere/lib.mtl", "newmtl m\nmap_Kd tex.png\n");
        QFile::link(dir.filePath("elsewhere/lib.mtl"), dir.filePath("mtl/away.mtl"));
        QFile::link("model.mtl", dir.filePath("mtl/alias.mtl"));
        MeshWorker w;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(w.import(write("mtl/model.obj", "mtllib " + mtllib + "\nusemtl m\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                                "vt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n")));
        QVERIFY(clock.elapsed() < 5000);
        // Of the two placeholders, the first is the folder of the model as the import names it,
        // the second the canonical temporary folder that the link's target is reported with.
        const QString said = QString(problem)
                                 .replace("%1", QFileInfo(dir.filePath("mtl")).absoluteFilePath())
                                 .replace("%2", QFileInfo(dir.path()).canonicalFilePath());
        QCOMPARE(w.mesh->textureProblem(), said);
        QCOMPARE(w.mesh->textureImage.isNull(), !problem.isEmpty());
        // The cause is said once, in the log.
        if (!said.isEmpty())
            QCOMPARE(logcapture::containing(said).size(), 1);
    }

    // Counts past the model-size limit, and allocations that fail all the
    // same, end the import with their cause and leave the program running.
    void oversizedModelsFailWithTheirCause_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("cause");
        // The head of a binary STL: 80 bytes of header, then the facet count with the low byte
        // first, written by shifts and so independent of the machine's byte order.
        auto stlHead = [](quint32 facets) {
            QByteArray head(84, '\0');
            for (int k = 0; k < 4; ++k)
                head[80 + k] = char((facets >> (8 * k)) & 0xff);
            return head;
        };
        // The length is what the count demands, 84 + 50 * 40000000 = 2000000084 bytes, so the file
        // is consistent and the count itself is the reason for the refusal. A limit of 0 keeps the
        // limits the mesh came with.
        QTest::newRow("40 million facets") << "huge.stl" << stlHead(40000000) << 84 + qint64(50) * 40000000 << qint64(0)
                                           << "binary STL names 40000000 facets; at most 10000000 are read";
        // Past what a list can hold: the reservation itself fails.
        QTest::newRow("allocation fails") << "huge.stl" << stlHead(100000000) << 84 + qint64(50) * 100000000
                                          << qint64(1000000000)
                                          << "out of memory reading huge.stl (0 vertices, 0 corners read)";
        const QByteArray coordinates = "v 0 0 0\nv 1 0 0\nv 0 1 0\n" + QByteArray("vt 0 0\n").repeated(1001);
        QTest::newRow("texture coordinates") << "coords.obj" << coordinates << qint64(coordinates.size()) << qint64(1000)
                                             << "line 1004: more than 1000 texture coordinates";
    }
    void oversizedModelsFailWithTheirCause()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, length);
        QFETCH(qint64, limit);
        QFETCH(QString, cause);
        const QString path = dir.filePath(name);
        QVERIFY(writeSparseFile(path, head, length));
        MeshWorker w;
        // As with the unreadable files, a good model comes first; its vertices must be gone after
        // the failure.
        QVERIFY(w.import(write("first.obj", CubeObj)));
        if (limit > 0)
            w.mesh->limits = ModelLimits{limit, limit};
        int code = -1;
        QVERIFY(!w.import(path, &code));
        QCOMPARE(code, int(Simple_FILE::ReadFileError));
        QCOMPARE(w.mesh->lastError(), cause);
        QVERIFY(w.mesh->currentVertices.isEmpty());
        // Two rows use the name huge.stl, and a file of several gigabytes in length is better not
        // left in the temporary folder.
        QFile::remove(path);
    }

    // A failed export puts none of its files in place: the picture, model and
    // material library of an earlier export stay as they were, and the cause
    // is named (a full disk is no "Unknown error").
    void failedExportKeepsEarlierFilesWhole_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("cause");
        QTest::newRow("model name is a folder") << "folder" << "cannot write %1/out.obj: it is a folder";
        // The cause is a regular expression. It leaves open whether the model or the picture meets
        // the limit first, and names both.
        QTest::newRow("disk full") << "full" << "cannot write %1/out.(obj|jpg): File too large";
    }
    void failedExportKeepsEarlierFilesWhole()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, cause);
        writeTexture("big.jpg", Qt::blue);
        MeshWorker w;
        // Enough text that the model file passes the small limit below.
        QByteArray grid = "ply\nformat ascii 1.0\ncomment TextureFile big.jpg\nelement vertex 400\nproperty float x\n"
                          "property float y\nproperty float z\nelement face 361\nproperty list uchar int vertex_indices\n"
                          "property list uchar float texcoord\nend_header\n";
        for (int k = 0; k < 400; ++k)
            grid += QByteArray::number(k % 20) + " " + QByteArray::number(k / 20) + " " + QByteArray::number(k % 7) + "\n";
        // The 20 x 20 points enclose 19 x 19 = 361 cells, and each gets one triangle. The first
        // point of cell k skips the last column: k = 18 gives 18 and k = 19 gives 20, the start of
        // the next row. The last cell, 360, gives 378, and its corners 379 and 398 stay below 400.
        for (int k = 0; k < 361; ++k) {
            const int a = (k / 19) * 20 + k % 19;
            grid += "3 " + QByteArray::number(a) + " " + QByteArray::number(a + 1) + " " + QByteArray::number(a + 20)
                + " 6 0 0 1 0 0 1\n";
        }
        QVERIFY(w.import(write("big.ply", grid)));
        const QString outDir = dir.filePath(blocked);
        QDir().mkpath(outDir);
        for (const char *name : {"out.jpg", "out.mtl"})
            write(blocked + "/" + name, "earlier");
        // A folder cannot be replaced by renaming a file onto it, so the model's own name is what
        // blocks the export in this row.
        if (blocked == "folder")
            QDir().mkpath(outDir + "/out.obj");
        else
            write(blocked + "/out.obj", "earlier");

        int code = -1;
        {
            // The pointer stays empty in the row that needs no limit. The block ends the limit
            // right after the export, before the files are compared and the test writes its own
            // output.
            std::unique_ptr<FileSizeLimit> full;
            if (blocked == "full")
                full = std::make_unique<FileSizeLimit>(400);
            QVERIFY(!w.exportTo(outDir + "/out.obj", &code));
        }
        QCOMPARE(code, int(Simple_FILE::WriteFileError));
        // The path is escaped because it becomes part of a regular expression, where a dot or a
        // plus sign would have another meaning.
        const QString expected = QRegularExpression::escape(QFileInfo(outDir).absoluteFilePath());
        QVERIFY2(QRegularExpression("^" + QString(cause).replace("%1", expected) + "$").match(w.mesh->lastError()).hasMatch(),
                 qPrintable(w.mesh->lastError()));
        for (const char *name : {"out.jpg", "out.mtl", "out.obj"}) {
            QFile earlier(outDir + "/" + name);
            // In the row with the blocked name out.obj is the folder itself, which has no content
            // to compare.
            if (QFileInfo(earlier).isDir())
                continue;
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        }
        // Nothing half-written is left beside them.
        QCOMPARE(QDir(outDir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
    }

    // A model whose picture could not be read is saved without one: its
    // material names no picture, so an older picture of the export's name in
    // that folder (left alone) does not become its texture on the next import.
    void savedModelNamesOnlyAPictureItWrote()
    {
        MeshWorker w;
        QVERIFY(w.import(write("nopic.ply", texturedPly("absent.png"))));
        QVERIFY(w.mesh->textureUsing);
        QVERIFY(w.mesh->textureImage.isNull());
        // An unrelated picture under the name that a texture of this export would get. Its bytes
        // are kept to show that the export neither overwrites nor removes it.
        writeTexture("pic/out.png", Qt::red);
        const QByteArray stale = read("pic/out.png");
        QVERIFY(w.exportTo(dir.filePath("pic/out.obj")));
        QCOMPARE(read("pic/out.png"), stale);
        QVERIFY(read("pic/out.mtl").startsWith("newmtl "));
        QVERIFY(!read("pic/out.mtl").contains("map_Kd"));

        MeshWorker back;
        // The old out.png lies right beside the model now, so a null image shows that the import
        // follows the library and does not guess a picture from the model's name.
        QVERIFY(back.import(dir.filePath("pic/out.obj")));
        QCOMPARE(back.mesh->currentIndices.size(), 6);
        QVERIFY(back.mesh->textureImage.isNull());
    }

    void pointCloudExportsItsPoints()
    {
        MeshWorker w;
        QVERIFY(w.import(write("pts.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                          "property float z\nproperty uchar red\nproperty uchar green\n"
                                          "property uchar blue\nend_header\n0 0 0 255 0 0\n3 0 0 0 255 0\n"
                                          "0 1.5 0 0 0 255\n")));
        int code = -1;
        // STL describes facets, and a cloud has none, so the format is refused for this model
        // although its suffix is supported for others.
        QVERIFY(!w.exportTo(dir.filePath("pts.stl"), &code));
        QCOMPARE(code, int(Simple_FILE::WriteUnsupported));
        QVERIFY(w.exportTo(dir.filePath("pts_out.ply")));
        MeshWorker back;
        QVERIFY(back.import(dir.filePath("pts_out.ply")));
        QCOMPARE(back.mesh->fileVertices.size(), 3);
        // fileVertices holds the coordinates as the file has them. The largest side is 3, so the
        // scaled value would be 3 * 4 / 3 = 4.
        QCOMPARE(back.mesh->fileVertices[1].x, 3.0);
        QCOMPARE(back.mesh->currentColors, w.mesh->currentColors);
    }

    void clearKeepsHistoryAndPictures()
    {
        writeTexture("c.jpg", Qt::red);
        MeshWorker w;
        QVERIFY(w.import(write("c.ply", texturedPly("c.jpg"))));
        Mesh &m = *w.mesh;
        // The flags are set opposite to what clear() leaves, and the lists are filled, so that the
        // checks can tell a reset from a value that was there before.
        m.cutPending = true;
        m.repairEnabled = false;
        m.indicesTemp = {1, 2, 3};
        m.workingIndices = {4, 5, 6};
        m.clear();
        QVERIFY(m.fileVertices.isEmpty() && m.baseVertices.isEmpty() && m.currentVertices.isEmpty());
        QVERIFY(m.indicesTemp.isEmpty());
        // clear() empties the model's lists and indicesTemp but leaves workingIndices, the history
        // and the loaded picture alone. A caller that wants those gone has to see to it
        // separately; import() also starts with this call.
        QCOMPARE(m.workingIndices.size(), 3);
        QCOMPARE(m.undo_StepRecord.size(), 1);
        QVERIFY(!m.textureImage.isNull());
        QVERIFY(!m.cutPending && m.repairEnabled);
        QVERIFY(!m.faceUsing && !m.normalUsing && !m.colorUsing && !m.textureUsing);
        QCOMPARE(m.bbox.maxX, -999999.0f);
        QVERIFY(m.texture_path.filePath().isEmpty());
        QVERIFY(m.my_File == nullptr);
    }
};

// Runs the tests with a core application and no graphical one: the event loop serves the waiting
// and the queued calls, and QImage needs no display. The moc output is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestMesh)
#include "tst_mesh.moc"
