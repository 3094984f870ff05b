/*
 * Feeds OBJ text to Simple_OBJ, or has it save a model, and compares the lists, counts, error
 * texts and file bytes that come out. A reading test puts its text in a file with write(), hands
 * the path to load() and inspects the object; a writing test fills lists and counts, calls save()
 * and reads the result back as bytes or through a second object. Functions ending in _data supply
 * rows to the test of the same name, which runs once per row with a new object. One temporary
 * directory serves the whole run, so a file left by one test is still there for the next.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "formats/simple_obj.h"
#include "support/awkwardfaces.h"
#include "support/cappolygons.h"
#include "support/concavefaces.h"
#include "support/sparsefile.h"

using Files = QMap<QString, QByteArray>;
// The alias is needed here: the comma in QMap<QString, QByteArray> would split the macro's
// argument in two. The declaration lets addColumn and QFETCH carry the map in a QVariant.
Q_DECLARE_METATYPE(Files)

class TestObj : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the full path, ready for load(). The name may hold a subfolder, but that folder must
    // exist already, since opening a file does not create it. A file of the same name is
    // overwritten, which lets the rows of one test reuse a name.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // A short write counts as a failure too. The run is aborted at once, since a test on a
        // truncated fixture would blame the reader for it.
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

    // The marker text keeps a file that was not written apart from one written empty, and shows up
    // plainly in the output of a failed QCOMPARE.
    QByteArray readAll(const QString &name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Clears before loading because several tests load twice into one object, and lists left from
    // the first load would mix with the second. Callers set limits, the abandon flag or the
    // texture callback before calling this, so the tests rely on clear() leaving those alone.
    void load(Simple_OBJ &obj, const QString &path)
    {
        obj.clear();
        obj.ImportFilePath = QFileInfo(path);
        obj.load();
    }

    // Gives no index list: when saving, three consecutive vertices make a face, so three vertices
    // go with one face and both counts must be set to match. Without texture coordinates, colours
    // or normals the model is the smallest that saves a face. The caller checks failed().
    static void saveTriangle(Simple_OBJ &obj, const QString &path)
    {
        obj.ExportFilePath = QFileInfo(path);
        obj.vertexList = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        obj.vertexCount = 3;
        obj.faceCount = 1;
        obj.save();
    }

private slots:
    void readsPlainTriangle()
    {
        Simple_OBJ obj;
        // Mixes what a reader must tolerate: a comment, leading blanks, a tab as separator and a
        // normal that no face refers to.
        load(obj, write("tri.obj", "# comment\nv 0 0 0\n  v 1 0 0\nv\t0 1 0\nvn 0 0 1\nf 1 2 3\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.vertexList.size(), 3);
        QCOMPARE(obj.vertexList[1].x, 1.0);
        // The file counts vertices from 1 and the index list from 0, so "f 1 2 3" becomes 0, 1, 2.
        QCOMPARE(obj.indexList, (QVector<unsigned int>{0, 1, 2}));
        QCOMPARE(obj.vertexCount, 3);
        QCOMPARE(obj.faceCount, 1);
        QVERIFY(obj.colorList.isEmpty());
        QVERIFY(obj.uvList.isEmpty());
        QVERIFY(obj.textureName.fileName().isEmpty());
    }

    // The count of numbers on a vertex line decides their meaning: six are a position and a
    // colour, four are a position and a weight, three are a position alone.
    void readsColoursAndHomogeneousVertices()
    {
        Simple_OBJ obj;
        load(obj, write("col.obj", "v 1 2 3 0.5 0.25 1\nv 4 5 6 2\nv 7 8 9\nf 1 2 3\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.vertexCount, 3);
        QCOMPARE(obj.vertexList.size(), 3); // every vertex line keeps its number
        // The weight of 2 on this line is read past, not divided by: z stays 6, where a division
        // would give 3.
        QCOMPARE(obj.vertexList[1].z, 6.0);
        QCOMPARE(obj.colorList.size(), 3);
        QCOMPARE(obj.colorList[0], QVector4D(0.5f, 0.25f, 1.0f, 1.0f));
        // A vertex without a colour gets opaque white, so the colour list keeps the length of the
        // vertex list and one index serves both.
        QCOMPARE(obj.colorList[2], QVector4D(1, 1, 1, 1));
    }

    // Texture coordinates are stored per face corner, not per vertex, because a vertex may have
    // different ones in different faces. That works only if the corners all have one, hence the
    // empty list when a face leaves them out.
    void readsTextureCoordinatesPerCorner()
    {
        Simple_OBJ obj;
        load(obj, write("uv.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.1 0.2\nvt 0.3 0.4\nf 1/2 2/1 3/2\nf 1//1 2//2 3//3\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.indexList, (QVector<unsigned int>{0, 1, 2, 0, 1, 2}));
        // The second face names no coordinates, so none are used per corner.
        QVERIFY(obj.uvList.isEmpty());

        load(obj, write("uv2.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.1 0.2\nvt 0.3 0.4\nf 1/2 2/1 3/-1\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        // The corners name coordinates 2, 1 and -1. The last counts back from the end of the two
        // read so far, which is number 2 again, so the first and third entries are equal.
        QCOMPARE(obj.uvList, (QVector<QVector2D>{{0.3f, 0.4f}, {0.1f, 0.2f}, {0.3f, 0.4f}}));
    }

    void splitsPolygonsAndResolvesRelativeIndices()
    {
        Simple_OBJ obj;
        load(obj, write("quad.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\nf -4 -2 -1\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        // The quad is fanned from its first corner into 0 1 2 and 0 2 3. In the second face, -4,
        // -2 and -1 count back from the four vertices read: 4 - 4 = 0, 4 - 2 = 2, 4 - 1 = 3.
        QCOMPARE(obj.indexList, (QVector<unsigned int>{0, 1, 2, 0, 2, 3, 0, 2, 3}));
        // Counts triangles, not face lines: two from the quad and one from the triangle.
        QCOMPARE(obj.faceCount, 3);
    }

    // A face of more than three corners keeps its shape: a convex one is the
    // fan from its first corner, a concave one is ear-clipped, and one that
    // cannot be (crossing edges, corners on a line, bent) still gives n - 2
    // triangles of its corners.
    void splitsPolygonsKeepingTheirShape_data()
    {
        QTest::addColumn<QVector<MyVector3D>>("corners");
        QTest::addColumn<MyVector3D>("normal");
        QTest::addColumn<double>("area"); // negative: no flat simple face to measure
        // True demands exactly the fan from the first corner; false leaves the order of the
        // triangles unchecked, so that those rows are judged by area alone, or by counts where the
        // area is negative.
        QTest::addColumn<bool>("fan");
        QVector<MyVector3D> hexagon;
        for (int k = 0; k < 6; ++k)
            hexagon.append({std::cos(M_PI * k / 3), std::sin(M_PI * k / 3), 0});
        const MyVector3D up{0, 0, 1};
        // The normal is tilted but of unit length (0.64 + 0.36 = 1), so a split that worked in the
        // x-y plane without regard to the face's own plane would be put to the test here.
        QTest::newRow("66-corner star") << concavefaces::star(33, 0.5, 0.2) << MyVector3D{0, -0.8, 0.6}
                                        << concavefaces::starArea(33, 0.5, 0.2) << false;
        QTest::newRow("comb with corners along its base") << concavefaces::comb(5) << up << concavefaces::combArea(5) << false;
        QTest::newRow("comb of 40k corners") << concavefaces::combOfCorners(40000) << up << concavefaces::combArea(5000)
                                             << false;
        const QVector<MyVector3D> band = concavefaces::spiral(20000, 10);
        QTest::newRow("band wound ten times, 20k corners") << band << up << concavefaces::areaXY(band) << false;
        // A dart: its fan is right from the reflex corner, wrong from the next.
        QTest::newRow("dart from its reflex corner") << QVector<MyVector3D>{{1, 0.3, 0}, {2, 0, 0}, {1, 2, 0}, {0, 0, 0}} << up
                                                     << 1.7 << true;
        // The outer triangle (0,0), (2,0), (1,2) has area 2 and the notch below (1,0.3) takes 0.3,
        // leaving 1.7. From this tip the first fan triangle would be that notch, which lies
        // outside the dart, so the face has to be clipped instead.
        QTest::newRow("dart from a tip") << QVector<MyVector3D>{{0, 0, 0}, {1, 0.3, 0}, {2, 0, 0}, {1, 2, 0}} << up << 1.7
                                         << false;
        // Six triangles of side 1 make up the hexagon, each of area sqrt(3) / 4, which gives 1.5 *
        // sqrt(3), about 2.6.
        QTest::newRow("convex hexagon") << hexagon << up << 1.5 * std::sqrt(3.0) << true;
        QTest::newRow("crossing edges") << QVector<MyVector3D>{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}} << up << -1.0 << false;
        // The triangles have no area, yet five corners still have to give three of them, so the
        // count stays n - 2 and the fan is the expected order.
        QTest::newRow("corners on a line") << QVector<MyVector3D>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}} << up
                                           << -1.0 << true;
        QTest::newRow("bent and crossing") << QVector<MyVector3D>{{0, 0, 0}, {3, 0, 1}, {3, 3, 0}, {1, 1, 2}, {2, -1, 0}, {0, 3, 1}}
                                           << up << -1.0 << false;
    }
    void splitsPolygonsKeepingTheirShape()
    {
        QFETCH(QVector<MyVector3D>, corners);
        QFETCH(MyVector3D, normal);
        QFETCH(double, area);
        QFETCH(bool, fan);
        const int n = corners.size();
        Simple_OBJ obj;
        load(obj, write("polygon.obj", concavefaces::objText(corners)));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        // A polygon of n corners splits into n - 2 triangles without new vertices; the loop below
        // confirms that the indices stay within the corners given.
        QCOMPARE(obj.faceCount, n - 2);
        QCOMPARE(obj.indexList.size(), 3 * (n - 2));
        for (unsigned int i : obj.indexList)
            QVERIFY(int(i) < n);
        // For n = 5 the expected list is 0 1 2, 0 2 3, 0 3 4: the first corner, then a pair of
        // neighbours that moves on by one.
        if (fan) {
            QVector<unsigned int> expected;
            for (int k = 1; k + 1 < n; ++k)
                expected << 0 << unsigned(k) << unsigned(k + 1);
            QCOMPARE(obj.indexList, expected);
        }
        // Rows without a measurable area end here, before the comparison of areas and before the
        // round trip through a saved file.
        if (area < 0)
            return;
        // Both sums are needed. A wrong fan of the dart from its tip has triangles of -0.3 and 2:
        // with their signs they still add up to 1.7, and only their sizes, 2.3 together, reveal
        // the overlap. The signed sum in turn catches triangles wound against the normal.
        const concavefaces::Areas read = concavefaces::triangleAreas(obj.vertexList, obj.indexList, normal);
        QVERIFY2(qAbs(read.unsigned_ - area) < 1e-9 * area, qPrintable(QString::number(read.unsigned_)));
        QVERIFY(qAbs(read.signed_ - area) < 1e-9 * area);

        // Saved (one vertex per corner, as the model writes) and read again.
        Simple_OBJ out;
        out.ExportFilePath = QFileInfo(dir.filePath("polygon-saved.obj"));
        // The writer takes three vertices per face in order, so shared vertices are repeated here,
        // one copy for each use in the index list.
        for (unsigned int i : obj.indexList)
            out.vertexList.append(obj.vertexList[int(i)]);
        out.vertexCount = out.vertexList.size();
        out.faceCount = obj.faceCount;
        out.save();
        QVERIFY2(!out.failed(), qPrintable(out.errorText()));
        Simple_OBJ back;
        load(back, dir.filePath("polygon-saved.obj"));
        const concavefaces::Areas again = concavefaces::triangleAreas(back.vertexList, back.indexList, normal);
        // The tolerance is looser than for the first reading because coordinates are saved as text
        // with about six significant digits, so the areas shift a little on the way.
        QVERIFY2(qAbs(again.unsigned_ - area) < 1e-5 * area, qPrintable(QString::number(again.unsigned_)));
        QVERIFY(qAbs(again.signed_ - area) < 1e-5 * area);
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
        Simple_OBJ obj;
        load(obj, write("awkward.obj", concavefaces::objText(face)));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        // At most n - 2, not exactly: a corner that repeats or turns back may yield no triangle of
        // its own. The next check ties the index list to whatever count was reached.
        QVERIFY(obj.faceCount <= face.corners.size() - 2);
        QCOMPARE(obj.indexList.size(), 3 * obj.faceCount);
        const concavefaces::Areas read = concavefaces::triangleAreas(obj.vertexList, obj.indexList, normal);
        // Relative to the face's area, so faces of very different size are held to the same
        // standard. The 17 digits printed on failure are enough to tell two neighbouring doubles
        // apart.
        QVERIFY2(qAbs(read.unsigned_ - area) <= tolerance * area, qPrintable(QString::number(read.unsigned_, 'g', 17)));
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
                                                 << "line 1998: a face of 1997 corners; at most 1000 are taken";
        QTest::newRow("more work than its bound") << qint64(2000) << qint64(0) << false
                                                  << "line 1998: a face of 1997 corners too intricate to split into triangles";
        QTest::newRow("abandoned") << qint64(2000) << ModelLimits().faceSplitWork << true << "the import was abandoned";
    }
    void refusesFacesItCannotSplit()
    {
        QFETCH(qint64, faceCorners);
        QFETCH(qint64, work);
        QFETCH(bool, abandoned);
        QFETCH(QString, cause);
        // 1330 and 665 corners plus two more make 1997, since the bridge between ring and hole
        // passes both of its ends twice. The size is checked because the expected messages quote
        // it.
        const QVector<MyVector3D> face = cappolygons::bridgedRing(1330, 665);
        QCOMPARE(face.size(), 1997);
        // The reader gets a pointer to this flag, so it has to outlive the load; being declared
        // before the object, it is also destroyed after it.
        const std::atomic<bool> flag{abandoned};
        Simple_OBJ obj;
        obj.limits.faceCorners = faceCorners;
        obj.limits.faceSplitWork = work;
        obj.abandoned = &flag;
        load(obj, write("refused.obj", concavefaces::objText(face)));
        QCOMPARE(obj.errorCode(), int(Simple_FILE::ReadFileError));
        QCOMPARE(obj.errorText(), cause);
        // A refusal and an abandoned import share the error code ReadFileError, so this is what a
        // caller has to ask to tell them apart.
        QCOMPARE(obj.stoppedAbandoned(), abandoned);

        // The same object then reads the same file with default limits and no flag. This shows
        // that the refusal came from the settings, not from the face, and that nothing of it
        // lingers: 1997 corners give 1995 triangles.
        obj.abandoned = nullptr;
        obj.limits = ModelLimits();
        load(obj, dir.filePath("refused.obj"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.faceCount, face.size() - 2);
    }

    void readsDiffuseMapOfMaterialLibrary()
    {
        // The library lies beside the model because the name after mtllib is looked up relative to
        // it. The picture files themselves do not exist; only their names are read.
        write("model.mtl", "newmtl a\nmap_Kd first.png\nnewmtl b\nmap_Kd textures/skin.png\n");
        Simple_OBJ obj;
        load(obj, write("mat.obj", "mtllib model.mtl\nusemtl b\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.mtlFileName, QStringLiteral("model.mtl"));
        QCOMPARE(obj.materialName, QStringLiteral("b"));
        // The path is kept as the library spells it, still relative, and comes from the material
        // in use rather than from the first one defined.
        QCOMPARE(obj.textureName.filePath(), QStringLiteral("textures/skin.png"));

        // Reuses the object that has just held a picture: without a usemtl line no picture is
        // chosen, and the earlier one must be gone.
        load(obj, write("nouse.obj", "mtllib model.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
        QVERIFY(obj.textureName.filePath().isEmpty());

        // A library that cannot be found costs the model its picture, not its geometry: the load
        // succeeds with its three corners.
        load(obj, write("nolib.obj", "mtllib absent.mtl\nusemtl m\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.indexList.size(), 3);
        QVERIFY(obj.textureName.filePath().isEmpty());
    }

    // The model's picture is the one its faces use: the picture of the
    // material (usemtl) they are read under, wherever the libraries define
    // it, and none where they use several, which one texture cannot show.
    void takesThePictureOfTheMaterialsTheFacesUse_data()
    {
        QTest::addColumn<Files>("libraries");
        QTest::addColumn<QByteArray>("model");
        // File names in the order the faces first use them, without repeats. The model has a
        // single texture name only where this list has one entry.
        QTest::addColumn<QStringList>("pictures");
        // Whether the picture is known while the faces are read, so that it
        // can be read beside them.
        QTest::addColumn<bool>("early");
        const QByteArray two = "newmtl a\nmap_Kd first.png\nnewmtl b\nmap_Kd second.png\n";
        const QByteArray face = "f 1 2 3\n";
        const QByteArray corners = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        QTest::newRow("first of two used") << Files{{"lib.mtl", two}} << "mtllib lib.mtl\n" + corners + "usemtl a\n" + face
                                           << QStringList{"first.png"} << true;
        QTest::newRow("second of two used") << Files{{"lib.mtl", two}} << "mtllib lib.mtl\nusemtl b\n" + corners + face
                                            << QStringList{"second.png"} << true;
        // Material a is used again after b, yet first.png is listed once. The early announcement
        // is still expected although two pictures turn up in the end: it is made when the first is
        // met, before the second is known.
        QTest::newRow("both used") << Files{{"lib.mtl", two}}
                                   << "mtllib lib.mtl\n" + corners + "usemtl a\n" + face + "usemtl b\n" + face + "usemtl a\n" + face
                                   << QStringList{"first.png", "second.png"} << true;
        QByteArray spiderLibrary, spider = "mtllib spider.mtl\n" + corners;
        for (const char *part : {"skin", "chest", "body", "legs", "eyes"}) {
            spiderLibrary += QByteArray("newmtl ") + part + "\nKa 0 0 0\nKd 1 1 1\nmap_Kd " + part + ".jpg\n";
            spider += QByteArray("usemtl ") + part + "\n" + face + face;
        }
        QTest::newRow("five textured parts used")
            << Files{{"spider.mtl", spiderLibrary}} << spider
            << QStringList{"skin.jpg", "chest.jpg", "body.jpg", "legs.jpg", "eyes.jpg"} << true;
        QTest::newRow("one of five textured parts used")
            << Files{{"spider.mtl", spiderLibrary}} << "mtllib spider.mtl\n" + corners + "usemtl legs\n" + face
            << QStringList{"legs.jpg"} << true;
        QTest::newRow("a material no library defines") << Files{{"lib.mtl", two}} << "mtllib lib.mtl\nusemtl c\n" + corners + face
                                                       << QStringList{} << true;
        // Material a is named before the vertices and again at the end, but no face follows either
        // line before another material or the end of the file. What counts is a face read under a
        // material, not the usemtl line.
        QTest::newRow("materials without faces")
            << Files{{"lib.mtl", two}} << "mtllib lib.mtl\nusemtl a\n" + corners + "usemtl b\n" + face + "usemtl a\n"
            << QStringList{"second.png"} << true;
        QTest::newRow("faces before any material")
            << Files{{"lib.mtl", two}} << "mtllib lib.mtl\n" + corners + face + "usemtl b\n" + face << QStringList{"second.png"} << true;
        // The untextured material's faces take the one picture there is, as
        // a one-material file's faces do: it is the only picture the faces name.
        QTest::newRow("a plain material beside a textured one")
            << Files{{"lib.mtl", "newmtl plain\nKd 1 0 0\n" + two}}
            << "mtllib lib.mtl\n" + corners + "usemtl plain\n" + face + "usemtl b\n" + face << QStringList{"second.png"} << true;
        // Pictures are told apart by file name: the options in "-s 1 1 1" are skipped and the
        // folder "maps/" makes no difference, so two materials still give one usable texture.
        QTest::newRow("two materials, one picture")
            << Files{{"lib.mtl", "newmtl a\nmap_Kd atlas.png\nnewmtl b\nmap_Kd -s 1 1 1 maps/atlas.png\n"}}
            << "mtllib lib.mtl\n" + corners + "usemtl a\n" + face + "usemtl b\n" + face << QStringList{"atlas.png"} << true;
        QTest::newRow("a material defined twice keeps its first")
            << Files{{"lib.mtl", "newmtl a\nmap_Kd old.png\nnewmtl a\nmap_Kd new.png\n"}, {"more.mtl", "newmtl a\nmap_Kd more.png\n"}}
            << "mtllib lib.mtl\nmtllib more.mtl\nusemtl a\n" + corners + face << QStringList{"old.png"} << true;
        // The two blanks between the names must not produce an empty third name. The pictures
        // follow the order of use, b before a, not the order of the libraries.
        QTest::newRow("several libraries on one line")
            << Files{{"a.mtl", "newmtl a\nmap_Kd first.png\n"}, {"b.mtl", "newmtl b\nmap_Kd second.png\n"}}
            << "mtllib a.mtl  b.mtl\n" + corners + "usemtl b\n" + face + "usemtl a\n" + face
            << QStringList{"second.png", "first.png"} << true;
        // While the faces are read, material b is not yet defined, so its picture can be settled
        // only at the end of the file. That is why no early announcement is expected here.
        QTest::newRow("a library named after the faces")
            << Files{{"a.mtl", "newmtl a\nmap_Kd first.png\n"}, {"b.mtl", "newmtl b\nmap_Kd second.png\n"}}
            << "mtllib a.mtl\nusemtl b\n" + corners + face + "mtllib b.mtl\n" << QStringList{"second.png"} << false;
        // Blanks belong to the names here, while the row for several libraries on one line has
        // them as separators. The blank after "red skin" has to be dropped, and the shorter
        // material "red" must not be taken in its place.
        QTest::newRow("names with blanks")
            << Files{{"my lib.mtl", "newmtl red skin\nmap_Kd red skin.png\nnewmtl red\nmap_Kd red.png\n"}}
            << "mtllib my lib.mtl\nusemtl red skin \n" + corners + face << QStringList{"red skin.png"} << true;
    }
    void takesThePictureOfTheMaterialsTheFacesUse()
    {
        QFETCH(Files, libraries);
        QFETCH(QByteArray, model);
        QFETCH(QStringList, pictures);
        QFETCH(bool, early);
        // A folder per row, since many rows call their library lib.mtl and would otherwise find
        // one left by an earlier row. It has to be made before write() is called.
        const QString folder = QStringLiteral("materials/%1/").arg(QTest::currentDataTag());
        QDir().mkpath(dir.filePath(folder));
        for (auto it = libraries.cbegin(); it != libraries.cend(); ++it)
            write(folder + it.key(), it.value());
        Simple_OBJ obj;
        QStringList announced;
        // Set before the load because it is called during it. Collecting the names in a list,
        // rather than keeping the last, shows a second call as well.
        obj.textureNameKnown = [&](const QFileInfo &name) { announced << name.fileName(); };
        load(obj, write(folder + "model.obj", model));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QCOMPARE(obj.materialLibraryProblem, QString());
        QStringList read;
        for (const QFileInfo &picture : qAsConst(obj.texturePictures))
            read << picture.fileName();
        QCOMPARE(read, pictures);
        // With several pictures the name stays empty, as with none; the list compared above is
        // what tells these two cases apart.
        QCOMPARE(obj.textureName.fileName(), pictures.size() == 1 ? pictures.first() : QString());
        // Read early, while the faces are: the first picture used, once.
        QCOMPARE(announced, early ? pictures.mid(0, 1) : QStringList());
    }

    void reportsBadInput_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A fragment of the message, compared with contains(), so the wording around it may
        // change. For a bad index it repeats the number as the file writes it, such as -4, not the
        // position worked out from it.
        QTest::addColumn<QString>("cause");
        QTest::newRow("index beyond vertices") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n") << "vertex number 4";
        QTest::newRow("index zero") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n") << "vertex number 0";
        // With three vertices -3 is the first, so -4 would land at 3 - 4 = -1, before the start of
        // the list.
        QTest::newRow("relative index too far") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n") << "vertex number -4";
        QTest::newRow("not a number") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nf a 1 2\n") << "vertex number a";
        QTest::newRow("texture index beyond table") << QByteArray("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/2 2/1 3/1\n")
                                                    << "texture coordinate number 2";
        QTest::newRow("two-corner face") << QByteArray("v 0 0 0\nv 1 0 0\nf 1 2\n") << "fewer than three";
        QTest::newRow("short vertex") << QByteArray("v 0 0\n") << "malformed vertex";
        // Number parsers commonly accept "nan", so it needs a refusal of its own; one such
        // coordinate would spoil whatever is computed from the model.
        QTest::newRow("NaN vertex") << QByteArray("v 0 nan 0\n") << "malformed vertex";
        QTest::newRow("bad texture coordinate") << QByteArray("vt x\n") << "malformed texture";
    }
    void reportsBadInput()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, cause);
        Simple_OBJ obj;
        load(obj, write("bad.obj", content));
        QCOMPARE(obj.errorCode(), int(Simple_FILE::ReadFileError));
        QVERIFY2(obj.errorText().contains(cause), qPrintable(obj.errorText()));
    }

    // Every kind of line that fills a list counts against the model-size
    // limit, so a file of any size fails at the limit, not when memory ends.
    // The files are streamed: the first is 1.4 GB of texture coordinates.
    void countsLinesAgainstTheModelSizeLimit_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("cause");
        const QByteArray triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        QTest::newRow("texture coordinates") << triangle << QByteArray("vt 0.5 0.5\n") << qint64(130000000)
                                             << "line 1004: more than 1000 texture coordinates";
        QTest::newRow("vertices") << QByteArray() << QByteArray("v 0 0 0\n") << qint64(100000)
                                  << "line 1001: more than 1000 vertices";
        QTest::newRow("face corners") << triangle << QByteArray("f 1 2 3\n") << qint64(100000)
                                      << "line 337: the faces have more than 1000 corners";
    }
    void countsLinesAgainstTheModelSizeLimit()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, line);
        QFETCH(qint64, count);
        QFETCH(QString, cause);
        StreamedTextFile file(head, line, count);
        Simple_OBJ obj;
        obj.limits = ModelLimits{1000, 1000};
        // Reads from the device directly, so the text is produced as it is asked for and need not
        // exist as a file on disk.
        obj.loadFromDevice(file);
        QCOMPARE(obj.errorCode(), int(Simple_FILE::ReadFileError));
        QCOMPARE(obj.errorText(), cause);
        // Tells most in the row of 1.4 GB, where it shows that the rest was left unread; the texts
        // of the other two rows are about 800 KB in whole.
        QVERIFY(file.pos() <= 1 << 20); // one read of the reader's chunk
    }

    void writesTexturedTriangleWithMaterial()
    {
        Simple_OBJ obj;
        obj.ExportFilePath = QFileInfo(dir.filePath("out.obj"));
        obj.vertexList = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        obj.normalList = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        obj.uvList = {{0, 0}, {1, 0}, {0, 1}};
        obj.vertexCount = 3;
        obj.faceCount = 1;
        // The picture need not exist: only its name goes into the material file.
        obj.textureName = QFileInfo("out.jpg");
        obj.save();
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        // Compared byte for byte, which fixes the order too: position, normal and texture
        // coordinate of one vertex stand together. As each vertex brings its own three, a corner
        // has the same number three times. The material file takes its name from the model's.
        QCOMPARE(readAll("out.obj"), QByteArray("v 0 0 0\nvn 0 0 1\nvt 0 0\nv 1 0 0\nvn 0 0 1\nvt 1 0\n"
                                                "v 0 1 0\nvn 0 0 1\nvt 0 1\nmtllib out.mtl\nusemtl material_\n"
                                                "f 1/1/1 2/2/2 3/3/3\n"));
        QCOMPARE(readAll("out.mtl"), QByteArray("newmtl material_\nKa 1.000000 1.000000 1.000000\n"
                                                "Kd 1.000000 1.000000 1.000000\nKs 1.000000 1.000000 1.000000\n"
                                                "d 1.000000\nTr 0.000000\nillum 2\nNs 0.000000\nmap_Kd out.jpg\n"));
    }

    // Another reader takes the written material as opaque: assimp reads
    // "Tr" as transparency, so "Tr 1" made the model invisible there.
    void writtenMaterialIsOpaqueToAnotherReader()
    {
        Simple_OBJ obj;
        obj.ExportFilePath = QFileInfo(dir.filePath("opaque.obj"));
        obj.vertexList = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        // The texture coordinates are what make the writer add a material, even with no picture
        // named; without them there would be nothing for the other reader to judge.
        obj.uvList = {{0, 0}, {1, 0}, {0, 1}};
        obj.vertexCount = 3;
        obj.faceCount = 1;
        obj.save();
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        const QString assimp = QStandardPaths::findExecutable("assimp");
        // A missing tool fails the test instead of skipping it, so its absence cannot pass
        // unnoticed.
        QVERIFY2(!assimp.isEmpty(), "assimp (Debian package assimp-utils, see scripts/setup.sh) is needed");
        QProcess dump;
        // Run inside the test directory so that the bare file names resolve there and the dump can
        // be fetched with readAll().
        dump.setWorkingDirectory(dir.path());
        dump.start(assimp, {"dump", "opaque.obj", "opaque.xml"});
        QVERIFY(dump.waitForFinished(60000));
        QCOMPARE(dump.exitCode(), 0);
        // The dump lists each material's properties: ours is "material_".
        const QByteArray xml = readAll("opaque.xml");
        const int ours = xml.indexOf("\"material_\"");
        QVERIFY(ours > 0);
        // The search is confined to the text from our material's name to the end of its element,
        // so the opacity of another material in the dump cannot be matched by mistake.
        const int end = xml.indexOf("</Material>", ours);
        const QRegularExpression opacity("\\$mat\\.opacity\"[^>]*>\\s*([0-9.]+)");
        const QRegularExpressionMatch m = opacity.match(QString::fromUtf8(xml.mid(ours, end - ours)));
        QVERIFY2(m.hasMatch(), xml.mid(ours, end - ours).constData());
        QCOMPARE(m.captured(1).toDouble(), 1.0);
    }

    void writesColouredTriangleWithoutMaterial()
    {
        Simple_OBJ obj;
        // The name has two dots on purpose: only the last suffix may be replaced or cut off. The
        // checks at the end look for scan.obj, which would appear if the name were cut at its
        // first dot.
        obj.ExportFilePath = QFileInfo(dir.filePath("scan.final.obj"));
        obj.vertexList = {{1.5, 2, 3}, {1, 0, 0}, {0, 1, 0}};
        obj.normalList = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        obj.colorList = {QVector4D(1, 0.5f, 0.25f, 1), QVector4D(0, 0, 0, 1), QVector4D(1, 1, 1, 1)};
        obj.vertexCount = 3;
        obj.faceCount = 1;
        obj.save();
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        const QByteArray text = readAll("scan.final.obj");
        // A colour is written as three numbers after the position, without its alpha. With no
        // texture coordinates, the faces leave the middle number empty, "1//1", and no material
        // file is written.
        QVERIFY(text.startsWith("v 1.5 2 3 1 0.5 0.25\nvn 0 0 1\n"));
        QVERIFY(text.endsWith("f 1//1 2//2 3//3\n"));
        QVERIFY(!text.contains("mtllib"));
        QVERIFY(!QFileInfo::exists(dir.filePath("scan.final.mtl")));
        QVERIFY(!QFileInfo::exists(dir.filePath("scan.obj")));
    }

    void roundTripsWrittenFile()
    {
        Simple_OBJ out;
        out.ExportFilePath = QFileInfo(dir.filePath("round.obj"));
        // Six vertices for two faces, none shared, so the indices come back as 0 to 5. The first
        // coordinate has seven digits to show the rounding of the text to six; the other values
        // survive it exactly.
        out.vertexList = {{0.1234567, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {2, 0, 0}};
        out.normalList = QVector<MyVector3D>(6, MyVector3D{0, 0, 1});
        out.uvList = {{0.5f, 0.5f}, {1, 0}, {0, 1}, {0.25f, 0.75f}, {1, 1}, {0, 0}};
        out.vertexCount = 6;
        out.faceCount = 2;
        out.textureName = QFileInfo("round.png");
        out.save();
        QVERIFY2(!out.failed(), qPrintable(out.errorText()));

        Simple_OBJ in;
        load(in, dir.filePath("round.obj"));
        QVERIFY2(!in.failed(), qPrintable(in.errorText()));
        QCOMPARE(in.vertexList.size(), 6);
        QCOMPARE(in.vertexList[0].x, 0.123457);
        QCOMPARE(in.vertexList[4].y, 1.0);
        QCOMPARE(in.uvList, out.uvList);
        QCOMPARE(in.indexList, (QVector<unsigned int>{0, 1, 2, 3, 4, 5}));
        // The picture's name is not in the model file itself: it returns by way of the material
        // file that save() wrote beside it.
        QCOMPARE(in.textureName.fileName(), QStringLiteral("round.png"));
    }

    // An export killed before its files were put in place leaves hidden
    // temporaries beside them; the next save of that name removes those, and
    // nothing else.
    void saveRemovesStaleTemporariesOfItsName()
    {
        QDir().mkpath(dir.filePath("stale"));
        // The pattern is a dot, the full file name, ".tmp-" and six characters. The names to keep
        // each miss it in one respect or more: seven characters instead of six, no leading dot,
        // another file's name, or no ".tmp-" part.
        const QStringList stale = {".grid.obj.tmp-2h9m6a", ".grid.obj.tmp-zz0000"};
        // A person's copies beside the file, of the length of the random part.
        const QStringList kept = {".grid.obj.old", ".grid.obj.tmp-2h9m6ab", "grid.obj.tmp-2h9m6", ".grid.mtl.tmp-2h9m6a",
                                  ".other.obj.tmp-2h9m6a", "notes.txt", ".grid.obj.backup", "grid.obj.backup",
                                  ".grid.obj.2h9m6a"};
        for (const QString &name : stale + kept)
            write("stale/" + name, "left");
        Simple_OBJ obj;
        saveTriangle(obj, dir.filePath("stale/grid.obj"));
        QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        QStringList expected = kept + QStringList{"grid.obj"};
        expected.sort();
        // Hidden files have to be asked for, or the names with a leading dot would be missing from
        // the listing and a wrongly deleted one would go unnoticed. Both sides are sorted so that
        // the order cannot matter.
        QCOMPARE(QDir(dir.filePath("stale")).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // Any name the file system takes saves, the temporary beside it too.
    void savesNamesUpToTheLengthLimit_data()
    {
        QTest::addColumn<QString>("name");
        // Counting the suffix, 247 + 4 = 251. A temporary named in full, with a dot before and
        // ".tmp-" and six characters after, would need 12 bytes more, 263, and pass the usual
        // limit of 255. So the temporary's name has to be shortened even here.
        QTest::newRow("251 bytes") << QString(247, 'a') + ".obj";
        QTest::newRow("255 bytes") << QString(251, 'b') + ".obj";
        // The limit is in bytes, not letters: 125 letters of two bytes in UTF-8 plus the five of
        // "c.obj" make 255. Shortening such a name must count the encoded form.
        QTest::newRow("255 bytes, two a letter") << QString(125, QChar(0xe9)) + "c.obj";
        QTest::newRow("255 bytes, four a letter") << QString::fromUtf8("\xf0\x9f\x99\x82").repeated(62) + "d.obj";
    }
    void savesNamesUpToTheLengthLimit()
    {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size() <= 255, true);
        const QString folder = dir.filePath("long");
        // Emptied for each row, so that the listing below can be compared with the one name saved.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        // The first round creates the file and the second replaces it; both have to work at this
        // length, and neither may leave a temporary behind.
        for (int round = 0; round < 2; ++round) {
            Simple_OBJ obj;
            saveTriangle(obj, folder + "/" + name);
            QVERIFY2(!obj.failed(), qPrintable(obj.errorText()));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        Simple_OBJ back;
        load(back, folder + "/" + name);
        QCOMPARE(back.faceCount, 1);
    }

    void writeFailureKeepsExistingFile()
    {
        // A folder in place of the file: the writer cannot replace it.
        QDir(dir.path()).mkpath("blocked.obj");
        // Saving has to report WriteFileError and leave what stands at the target as it was, here
        // a folder that must still be one.
        Simple_OBJ obj;
        obj.ExportFilePath = QFileInfo(dir.filePath("blocked.obj"));
        obj.vertexList = {{0, 0, 0}};
        obj.vertexCount = 1;
        obj.save();
        QCOMPARE(obj.errorCode(), int(Simple_FILE::WriteFileError));
        QVERIFY(QFileInfo(dir.filePath("blocked.obj")).isDir());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the code moc generates for the class, which has to be compiled here because the class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestObj)
#include "tst_obj.moc"
