/*
 * Checks the PLY reader and writer, Simple_PLY, through text files made on the spot. Most tests
 * build a file body, put it in a temporary folder with write(), read it back through load(), then
 * compare the lists, counts, error code and error text the object ends up with. Slots ending in
 * _data fill a table, and Qt Test runs the slot of the same name once per row. The saving tests go
 * the other way: they fill the lists and counts by hand, call save() and look at the file or load
 * it again.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "formats/simple_ply.h"
#include "support/awkwardfaces.h"
#include "support/cappolygons.h"
#include "support/concavefaces.h"
#include "support/sparsefile.h"

namespace {
// Nine header lines for one triangle, without any data. Tests append the three vertex lines and
// the face line, so each can spoil just one of them while the header stays valid.
const QByteArray TriangleHeader = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                                   "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n";
}

// One object serves every test, so all fixtures share the folder in dir, which is deleted with the
// object. File names are reused between the rows of a table, and each row writes its file anew
// before loading it.
class TestPly : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Puts content into the shared folder and returns the full path, ready for load(). A fixture
    // that can't be written ends the whole run through qFatal, because a QVERIFY here would only
    // leave this helper and let the test go on with a bad file.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        // WriteOnly truncates, so a longer file left by an earlier row leaves no tail. The file is
        // closed when f goes out of scope, which flushes the bytes before the caller loads the
        // path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    // Clears the object before each import, so one Simple_PLY can be loaded twice in a test. The
    // outcome isn't returned: callers ask failed(), errorCode() or errorText() afterwards.
    void load(Simple_PLY &ply, const QString &path)
    {
        ply.clear();
        ply.ImportFilePath = QFileInfo(path);
        ply.load();
    }

private slots:
    void readsTriangleWithoutShiftingPositions()
    {
        Simple_PLY ply;
        // The spy is attached before loading, since a signal sent earlier would not be counted.
        QSignalSpy failed(&ply, &Simple_FILE::signal_load_failed);
        load(ply, write("tri.ply", TriangleHeader + "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n"));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        QCOMPARE(ply.vertexList.size(), 3);
        QCOMPARE(ply.vertexList[1].x, 1.0);
        QCOMPARE(ply.vertexList[2].y, 1.0);
        QCOMPARE(ply.vertexList[2].z, 0.0); // read as stored: no offset added
        QCOMPARE(ply.indexList, (QVector<unsigned int>{0, 1, 2}));
        QVERIFY(ply.colorList.isEmpty());
        QVERIFY(ply.normalList.isEmpty());
        QVERIFY(ply.uvList.isEmpty());
        QCOMPARE(failed.count(), 0);
    }

    void readsNormalsColoursAndSkipsLists()
    {
        Simple_PLY ply;
        // The list property stands before x, so the reader has to use its count to step over it:
        // in "2 9 9 1 2 3" the 2 covers both nines and x is 1. Taking columns by fixed position
        // would give x = 2.
        load(ply, write("full.ply",
                        "ply\nformat ascii 1.0\nelement vertex 1\nproperty list uchar int junk\nproperty float x\n"
                        "property float y\nproperty float z\nproperty float nx\nproperty float ny\nproperty float nz\n"
                        "property uchar red\nproperty uchar green\nproperty uchar blue\nproperty uchar alpha\n"
                        "end_header\n2 9 9 1 2 3 0 0 1 255 128 0 255\n"));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        QCOMPARE(ply.vertexList.size(), 1);
        QCOMPARE(ply.vertexList[0].x, 1.0);
        QCOMPARE(ply.vertexList[0].y, 2.0);
        QCOMPARE(ply.vertexList[0].z, 3.0);
        QCOMPARE(ply.normalList.size(), 1);
        QCOMPARE(ply.normalList[0].z, 1.0);
        QCOMPARE(ply.colorList.size(), 1);
        // Byte colours arrive as fractions of 255, so 255 128 0 255 becomes 1, 128/255, 0, 1.
        QCOMPARE(ply.colorList[0], QVector4D(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    }

    void readsScanResultWithTextureCoordinates()
    {
        Simple_PLY ply;
        // Each face line carries two lists, three indices and then six floats, that is one u, v
        // pair per corner. The second face line starts with blanks, which must not shift its
        // fields. Of the two TextureFile comments, the first has to give the name.
        load(ply, write("scan.ply",
                        "ply\nformat ascii 1.0\ncomment TextureFile model_color.jpg\ncomment  TextureFile other.jpg\n"
                        "element vertex 4\nproperty float x\nproperty float y\nproperty float z\nelement face 2\n"
                        "property list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n"
                        "0 0 0\n1 0 0\n0 1 0\n1 1 0\n3 0 1 2 6 0.1 0.2 0.3 0.4 0.5 0.6\n  3 1 3 2 6 0 0 1 1 0.5 0.5\n"));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        QCOMPARE(ply.textureName.fileName(), QStringLiteral("model_color.jpg"));
        QCOMPARE(ply.indexList, (QVector<unsigned int>{0, 1, 2, 1, 3, 2}));
        // Coordinates are kept per face corner, not per vertex: two triangles give 6 entries for 4
        // vertices. Entry 4 is therefore the middle corner of the second face, 1 1.
        QCOMPARE(ply.uvList.size(), 6);
        QCOMPARE(ply.uvList[0], QVector2D(0.1f, 0.2f));
        QCOMPARE(ply.uvList[2], QVector2D(0.5f, 0.6f));
        QCOMPARE(ply.uvList[4], QVector2D(1.0f, 1.0f));
    }

    void splitsPolygonsIntoTriangles()
    {
        Simple_PLY ply;
        load(ply, write("quad.ply",
                        "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                        "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                        "0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n"));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        // A convex quad is cut from its first corner, 0 1 2 and 0 2 3. The order matters, as both
        // triangles keep the winding of the face.
        QCOMPARE(ply.indexList, (QVector<unsigned int>{0, 1, 2, 0, 2, 3}));
    }

    // A concave face keeps its shape: its triangles cover the face once,
    // as read and after a save.
    void splitsConcavePolygonsKeepingTheirShape_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("corners");
        QTest::addColumn<MyVector3D>("normal");
        QTest::addColumn<double>("area");
        // The normal has length 1 (0.64 + 0.36), so it tilts the star out of the xy plane without
        // scaling its area. A splitter that merely dropped z would work on a distorted outline.
        QTest::newRow("66-corner star") << concavefaces::star(33, 0.5, 0.2) << MyVector3D{0, -0.8, 0.6}
                                        << concavefaces::starArea(33, 0.5, 0.2);
        QTest::newRow("comb with corners along its base") << concavefaces::comb(5) << MyVector3D{0, 0, 1}
                                                          << concavefaces::combArea(5);
        QTest::newRow("comb of 40k corners") << concavefaces::combOfCorners(40000) << MyVector3D{0, 0, 1}
                                             << concavefaces::combArea(5000);
        // The expected area is taken from the outline itself, so the band needs no formula of its
        // own.
        const QVector<MyVector3D> band = concavefaces::spiral(20000, 10);
        QTest::newRow("band wound ten times, 20k corners") << band << MyVector3D{0, 0, 1} << concavefaces::areaXY(band);
    }

    // A face whose corners repeat, turn back on themselves or cross is split
    // into triangles that cover it once (twice where it overlaps itself),
    // none across it, turned any way and of any size, and a large simple one
    // in good time.
    void splitsAwkwardFacesCoveringTheirArea_data() { concavefaces::awkwardFaceRows(); }
    void splitsAwkwardFacesCoveringTheirArea()
    {
        QFETCH(concavefaces::ListedFace, face);
        QFETCH(MyVector3D, normal);
        QFETCH(double, area);
        QFETCH(double, tolerance);
        Simple_PLY ply;
        load(ply, write("awkward.ply", concavefaces::plyText(face)));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        // A simple polygon of n corners gives n - 2 triangles. That is only an upper bound here,
        // since repeated or folded corners may leave fewer.
        QVERIFY(ply.faceCount <= face.corners.size() - 2);
        QCOMPARE(ply.indexList.size(), 3 * ply.faceCount);
        const concavefaces::Areas read = concavefaces::triangleAreas(ply.vertexList, ply.indexList, normal);
        // The tolerance is relative to the area, and the test uses <= so that a face of area 0
        // could still pass with a sum of exactly 0. Seventeen digits are enough to show a double
        // without loss in the failure text.
        QVERIFY2(qAbs(read.unsigned_ - area) <= tolerance * area, qPrintable(QString::number(read.unsigned_, 'g', 17)));
        // Both sums have to meet the area: a triangle facing the wrong way would pull the signed
        // sum below the unsigned one.
        QVERIFY2(qAbs(read.signed_ - area) <= tolerance * area, qPrintable(QString::number(read.signed_, 'g', 17)));
    }

    // A face is split into triangles as it is read: one of more corners than
    // taken, or that touches itself (a hole joined by a bridge) and whose ear
    // clipping would take more than its bound of work, is refused, and the
    // split stops when the import is abandoned.
    void refusesFacesItCannotSplit_data()
    {
        QTest::addColumn<qint64>("faceCorners");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<bool>("abandoned");
        QTest::addColumn<QString>("cause");
        QTest::newRow("more corners than taken") << qint64(1000) << ModelLimits().faceSplitWork << false
                                                 << "line 2007: a face of 1997 corners; at most 1000 are taken";
        // The corner limit of 2000 lets the face through, so the zero work bound is what stops it.
        QTest::newRow("more work than its bound") << qint64(2000) << qint64(0) << false
                                                  << "line 2007: a face of 1997 corners too intricate to split into triangles";
        // Both limits would allow this face, so only the raised flag can end the import.
        QTest::newRow("abandoned") << qint64(2000) << ModelLimits().faceSplitWork << true << "the import was abandoned";
    }
    void refusesFacesItCannotSplit()
    {
        QFETCH(qint64, faceCorners);
        QFETCH(qint64, work);
        QFETCH(bool, abandoned);
        QFETCH(QString, cause);
        // 1330 + 665 corners of the two rings plus 2 for the bridge make 1997. The size is checked
        // because the limits and messages in the table depend on it.
        const QVector<MyVector3D> face = cappolygons::bridgedRing(1330, 665);
        QCOMPARE(face.size(), 1997);
        // Declared before ply, so the flag outlives the object that holds a pointer to it.
        const std::atomic<bool> flag{abandoned};
        Simple_PLY ply;
        ply.limits.faceCorners = faceCorners;
        ply.limits.faceSplitWork = work;
        ply.abandoned = &flag;
        load(ply, write("refused.ply", concavefaces::plyText(face)));
        // All three refusals share one error code. An abandoned import is told apart by
        // stoppedAbandoned(), which must stay false for the other two rows.
        QCOMPARE(ply.errorCode(), int(Simple_FILE::ReadPlyFacesError));
        QCOMPARE(ply.errorText(), cause);
        QCOMPARE(ply.stoppedAbandoned(), abandoned);

        // The same object then loads the same file with the flag detached and the default limits.
        // This shows that the face itself is good, giving 1995 triangles, and that the earlier
        // failure leaves nothing behind in the object.
        ply.abandoned = nullptr;
        ply.limits = ModelLimits();
        load(ply, dir.filePath("refused.ply"));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        QCOMPARE(ply.faceCount, face.size() - 2);
    }
    void splitsConcavePolygonsKeepingTheirShape()
    {
        QFETCH(QVector<MyVector3D>, corners);
        QFETCH(MyVector3D, normal);
        QFETCH(double, area);
        Simple_PLY ply;
        load(ply, write("polygon.ply", concavefaces::plyText(corners)));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        // Equality, unlike the bound for awkward faces: no corner may be dropped, not even those
        // in a straight line along the comb's base. The 66-corner star must give 64 triangles.
        QCOMPARE(ply.faceCount, corners.size() - 2);
        const concavefaces::Areas read = concavefaces::triangleAreas(ply.vertexList, ply.indexList, normal);
        QVERIFY2(qAbs(read.unsigned_ - area) < 1e-9 * area, qPrintable(QString::number(read.unsigned_)));
        QVERIFY(qAbs(read.signed_ - area) < 1e-9 * area);

        // The saved copy is built from the triangles just read, with both counts set by hand next
        // to their lists.
        Simple_PLY out;
        out.ExportFilePath = QFileInfo(dir.filePath("polygon-saved.ply"));
        out.vertexList = ply.vertexList;
        out.vertexCount = ply.vertexList.size();
        out.indexList = ply.indexList;
        out.faceCount = ply.faceCount;
        out.save();
        QVERIFY2(!out.failed(), qPrintable(out.errorText()));
        Simple_PLY back;
        load(back, dir.filePath("polygon-saved.ply"));
        QVERIFY2(!back.failed(), qPrintable(back.errorText()));
        const concavefaces::Areas again = concavefaces::triangleAreas(back.vertexList, back.indexList, normal);
        // Looser than the 1e-9 above because saving rounds coordinates to six significant digits,
        // as the expected text in writesHeaderAndFaceLines() shows.
        QVERIFY2(qAbs(again.unsigned_ - area) < 1e-5 * area, qPrintable(QString::number(again.unsigned_)));
        QVERIFY(qAbs(again.signed_ - area) < 1e-5 * area);
    }

    void readsCrlfAndPointCloud()
    {
        Simple_PLY ply;
        // Covers three things at once: CRLF line ends, no face element at all, and a last line
        // without a line break that must still be read.
        load(ply, write("cloud.ply",
                        "ply\r\nformat ascii 1.0\r\nelement vertex 2\r\nproperty float x\r\nproperty float y\r\n"
                        "property float z\r\nproperty uchar red\r\nproperty uchar green\r\nproperty uchar blue\r\n"
                        "end_header\r\n1 2 3 255 0 0\r\n-1 -2 -3 0 0 255"));
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        QCOMPARE(ply.vertexList.size(), 2);
        QCOMPARE(ply.vertexList[1].z, -3.0);
        // There is no alpha property, so alpha has to default to 1, fully opaque.
        QCOMPARE(ply.colorList[1], QVector4D(0, 0, 1, 1));
        QVERIFY(ply.indexList.isEmpty());
    }

    void reportsBadInput_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        // Only a part of the error text, looked up with contains(), so the wording around it may
        // change.
        QTest::addColumn<QString>("cause");
        QTest::newRow("empty") << QByteArray() << int(Simple_FILE::ReadFileError) << "end_header";
        QTest::newRow("no end_header") << QByteArray("ply\nformat ascii 1.0\nelement vertex 3\n")
                                       << int(Simple_FILE::ReadFileError) << "end_header";
        // Asks for no vertices, so the keyword in the wrong case is the only thing that can fail.
        QTest::newRow("upper-case END_HEADER")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex 0\nEND_HEADER\n") << int(Simple_FILE::ReadFileError)
            << "end_header";
        QTest::newRow("binary format")
            << QByteArray("ply\nformat binary_little_endian 1.0\nelement vertex 1\nproperty float x\nend_header\n\x01\x02")
            << int(Simple_FILE::ReadFileError) << "binary";
        QTest::newRow("vertices cut short") << (TriangleHeader + "0 0 0\n1 0 0\n")
                                            << int(Simple_FILE::ReadPlyVerticesError) << "file ends";
        // All three vertices are present and only the face line is missing, so the error has to
        // come from the faces.
        QTest::newRow("faces cut short") << (TriangleHeader + "0 0 0\n1 0 0\n0 1 0\n")
                                         << int(Simple_FILE::ReadPlyFacesError) << "file ends";
        // The first line has two of three values. It must fail by itself rather than borrow the 1
        // from the next line.
        QTest::newRow("vertex line too short") << (TriangleHeader + "0 0\n1 0 0\n0 1 0\n3 0 1 2\n")
                                               << int(Simple_FILE::ReadPlyVerticesError) << "malformed vertex";
        QTest::newRow("NaN coordinate") << (TriangleHeader + "nan 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")
                                        << int(Simple_FILE::ReadPlyVerticesError) << "malformed vertex";
        // With three vertices the valid indices are 0 to 2, so 3 is the first one past the end.
        QTest::newRow("index out of range") << (TriangleHeader + "0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n")
                                            << int(Simple_FILE::ReadPlyFacesError) << "out of range";
        QTest::newRow("negative index") << (TriangleHeader + "0 0 0\n1 0 0\n0 1 0\n3 0 -1 2\n")
                                        << int(Simple_FILE::ReadPlyFacesError) << "out of range";
        // The count says 9 but three indices follow.
        QTest::newRow("face count claims more than corners") << (TriangleHeader + "0 0 0\n1 0 0\n0 1 0\n9 0 1 2\n")
                                                             << int(Simple_FILE::ReadPlyFacesError) << "malformed face";
        QTest::newRow("negative vertex count")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex -3\nproperty float x\nproperty float y\n"
                          "property float z\nend_header\n0 0 0\n")
            << int(Simple_FILE::ReadPlyVerticesError) << "bad element count '-3'";
        // Seven million is below the limit of 30 million, so the count is accepted and reading
        // starts. It fails for want of lines, after the single one present.
        QTest::newRow("large vertex count, short file")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex 7000000\nproperty float x\nproperty float y\n"
                          "property float z\nend_header\n0 0 0\n")
            << int(Simple_FILE::ReadPlyVerticesError) << "file ends after 1 of 7000000";
        // The list is called vertex_index, not vertex_indices. Its face isn't read, and the
        // mismatch with the header's count has to be an error rather than an empty mesh.
        QTest::newRow("unknown face layout")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                          "element face 1\nproperty list uchar int vertex_index\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")
            << int(Simple_FILE::ReadPlyFacesError) << "header names 1 faces, 0 read";
        QTest::newRow("bare property") << QByteArray("ply\nformat ascii 1.0\nelement vertex 1\nproperty\nend_header\n")
                                       << int(Simple_FILE::ReadFileError) << "malformed property";
    }
    void reportsBadInput()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(QString, cause);
        Simple_PLY ply;
        QSignalSpy failed(&ply, &Simple_FILE::signal_load_failed);
        load(ply, write("bad.ply", content));
        QCOMPARE(ply.errorCode(), code);
        QVERIFY2(ply.errorText().contains(cause), qPrintable(ply.errorText()));
        // One failure sends exactly one signal, and its first argument is the same code that
        // errorCode() returns.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), code);
    }

    // Files as long as their headers claim, made sparse: the counts are
    // refused before anything is reserved, a line without end is cut off.
    void refusesHostileFiles_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("cause");
        const QByteArray xyz = "property float x\nproperty float y\nproperty float z\n";
        // Six bytes is the shortest vertex line, "0 0 0" and a line break. At 40000000 * 6 bytes
        // the file is long enough for its claim, so only the fixed limit can refuse it.
        QTest::newRow("40 million vertices")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex 40000000\n" + xyz + "end_header\n")
            << qint64(40000000) * 6 << int(Simple_FILE::ReadPlyVerticesError)
            << "header names 40000000 vertex elements; at most 30000000 are read";
        // Same idea with eight bytes per face, the length of "3 0 1 2" and its line break. The
        // three vertices are real, so reading gets as far as the face count.
        QTest::newRow("20 million faces")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex 3\n" + xyz
                          + "element face 20000000\nproperty list uchar int vertex_indices\nend_header\n"
                            "0 0 0\n1 0 0\n0 1 0\n")
            << qint64(20000000) * 8 << int(Simple_FILE::ReadPlyFacesError)
            << "header names 20000000 face elements; at most 10000000 are read";
        QTest::newRow("line of 2 GiB")
            << QByteArray("ply\nformat ascii 1.0\nelement vertex 3\n" + xyz + "end_header\n")
            << (qint64(2) << 30) + 100 << int(Simple_FILE::ReadFileError) << "line 8 is longer than 16 MiB";
    }
    void refusesHostileFiles()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, length);
        QFETCH(int, code);
        QFETCH(QString, cause);
        const QString path = dir.filePath("hostile.ply");
        QVERIFY(writeSparseFile(path, head, length));
        Simple_PLY ply;
        load(ply, path);
        QCOMPARE(ply.errorCode(), code);
        QCOMPARE(ply.errorText(), cause);
        // Shows that no room was reserved for the claimed count; the faces row may hold its three
        // vertices.
        QVERIFY(ply.vertexList.capacity() < 1000);
        // Frees the name for the next row. A failed check returns before this line, and the file
        // then goes with the temporary folder.
        QFile::remove(path);
    }

    void missingFileFailsToOpen()
    {
        Simple_PLY ply;
        load(ply, dir.filePath("absent.ply"));
        QCOMPARE(ply.errorCode(), int(Simple_FILE::ReadFileError));
        QVERIFY(ply.vertexList.isEmpty());
    }

    void writesHeaderAndFaceLines()
    {
        Simple_PLY ply;
        ply.ExportFilePath = QFileInfo(dir.filePath("out.ply"));
        write("out.ply", QByteArray(4096, 'x')); // an older, longer file is replaced whole
        // The values are chosen for number formatting: 1234567 is written as 1.23457e+06 and
        // 0.00001 as 1e-05, while whole numbers get no decimal point.
        ply.vertexList = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.5, 2, 1234567}, {0.00001, 0, 0}, {-1, 0, 0}};
        ply.vertexCount = 6;
        ply.indexList = {0, 1, 2, 3, 4, 5};
        ply.faceCount = 2;
        ply.uvList = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0, 0}, {1, 1}, {0.5f, 0.25f}};
        ply.textureName = QFileInfo("out.jpg");
        ply.save();
        QVERIFY2(!ply.failed(), qPrintable(ply.errorText()));
        QFile f(dir.filePath("out.ply"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // The whole file is compared byte for byte, so any change to header order, spacing or
        // number format shows up here. The 6 within each face line counts floats, two for each of
        // the three corners.
        QCOMPARE(text,
                 QByteArray("ply\nformat ascii 1.0\ncomment HLV generated\ncomment TextureFile out.jpg\n"
                            "element vertex 6\nproperty float x\nproperty float y\nproperty float z\nelement face 2\n"
                            "property list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n"
                            "0 0 0\n1 0 0\n0 1 0\n1.5 2 1.23457e+06\n1e-05 0 0\n-1 0 0\n"
                            "3 0 1 2 6 0.1 0.2 0.3 0.4 0.5 0.6\n3 3 4 5 6 0 0 1 1 0.5 0.25\n"));
    }

    void roundTripsColouredMeshAndKeepsDottedName()
    {
        Simple_PLY out;
        // A name with two dots: cutting it at the first one would save to dotted.ply, which the
        // checks below rule out.
        out.ExportFilePath = QFileInfo(dir.filePath("dotted.old.ply"));
        out.vertexList = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
        out.vertexCount = 3;
        // Channels are only 0 or 1. These match bytes 0 and 255 exactly, so the colours can be
        // compared after the round trip without a tolerance.
        out.colorList = {QVector4D(1, 0, 0, 1), QVector4D(0, 1, 0, 1), QVector4D(0, 0, 1, 1)};
        out.indexList = {0, 1, 2};
        out.faceCount = 1;
        out.save();
        QVERIFY2(!out.failed(), qPrintable(out.errorText()));
        QVERIFY(QFileInfo::exists(dir.filePath("dotted.old.ply")));
        QVERIFY(!QFileInfo::exists(dir.filePath("dotted.ply")));

        Simple_PLY in;
        load(in, dir.filePath("dotted.old.ply"));
        QVERIFY2(!in.failed(), qPrintable(in.errorText()));
        QCOMPARE(in.vertexList.size(), 3);
        QCOMPARE(in.vertexList[1].x, 2.0);
        QCOMPARE(in.vertexList[2].z, 0.0);
        QCOMPARE(in.colorList, out.colorList);
        QCOMPARE(in.indexList, out.indexList);
        QVERIFY(in.uvList.isEmpty());
    }

    void writeToMissingFolderFails()
    {
        Simple_PLY ply;
        QSignalSpy failed(&ply, &Simple_FILE::signal_save_failed);
        // Opening a file for writing doesn't create missing folders, so the save has to fail. It
        // must report through signal_save_failed, with the write error code.
        ply.ExportFilePath = QFileInfo(dir.filePath("no/such/folder/out.ply"));
        ply.vertexList = {{0, 0, 0}};
        ply.vertexCount = 1;
        ply.save();
        QCOMPARE(ply.errorCode(), int(Simple_FILE::WriteFileError));
        QCOMPARE(failed.count(), 1);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestPly)
#include "tst_ply.moc"
