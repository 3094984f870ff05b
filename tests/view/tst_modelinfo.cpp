// The model information panel's figures: extents along the axes the labels
// name, the enclosed volume and the counts, for the model as it now is.
#include "support/meshbuild.h"
#include "view/modelinfo.h"

#include <QtTest>

namespace {

// An axis-aligned box of the given size in file units, its corner at the
// origin, loaded at the scale an import would give it.
meshbuild::Soup box(double x, double y, double z, double scale)
{
    meshbuild::Soup s;
    for (int k = 0; k < 8; ++k)
        s.points.append({(k & 1 ? x : 0) * scale, (k & 2 ? y : 0) * scale, (k & 4 ? z : 0) * scale});
    s.triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return meshbuild::outward(s);
}

}

class TestModelInfo : public QObject
{
    Q_OBJECT

private slots:
    void boxOfKnownSize();
    void followsCutsAndUndo();
    void emptyModelShowsZeros();
    void texts_data();
    void texts();
};

void TestModelInfo::boxOfKnownSize()
{
    Mesh m;
    const double s = 4.0 / 100.0;
    meshbuild::load(m, box(100, 50, 20, s));
    m.modelScale = s;
    const ModelInfo info = modelInfo(m);
    QCOMPARE(infoLengthText(info.width), QStringLiteral("100.00 mm"));
    QCOMPARE(infoLengthText(info.length), QStringLiteral("50.00 mm"));
    QCOMPARE(infoLengthText(info.height), QStringLiteral("20.00 mm"));
    QCOMPARE(infoVolumeText(info.volume), QStringLiteral("100.00 cm³ "));
    // Eight corners, though the faces hold 36 corner entries.
    QCOMPARE(info.vertices, 8);
    QCOMPARE(info.faces, 12);

    // Where the box stands does not change its volume.
    meshbuild::load(m, meshbuild::moved(box(100, 50, 20, s), {-3, 7, 1}));
    m.modelScale = s;
    QVERIFY(qAbs(modelInfo(m).volume - 100000.0) < 1e-6 * 100000.0);
}

void TestModelInfo::followsCutsAndUndo()
{
    Mesh m;
    const double s = 0.04;
    meshbuild::load(m, box(100, 50, 20, s));
    m.modelScale = s;
    // Keep the lower half: a closed box 10 high.
    meshbuild::cut(m, meshbuild::planeAtZ(10 * s, true));
    QCOMPARE(meshbuild::unmatchedEdges(m), 0);
    const ModelInfo cut = modelInfo(m);
    QCOMPARE(infoLengthText(cut.height), QStringLiteral("10.00 mm"));
    QCOMPARE(infoLengthText(cut.width), QStringLiteral("100.00 mm"));
    QCOMPARE(infoVolumeText(cut.volume), QStringLiteral("50.00 cm³ "));
    QCOMPARE(cut.faces, m.currentIndices.size() / 3);
    QVERIFY(cut.faces != 12);
    QVERIFY(cut.vertices >= 8);

    QVERIFY(m.planeCut_undo());
    const ModelInfo back = modelInfo(m);
    QCOMPARE(back.faces, 12);
    QCOMPARE(back.vertices, 8);
    QCOMPARE(infoVolumeText(back.volume), QStringLiteral("100.00 cm³ "));
}

void TestModelInfo::emptyModelShowsZeros()
{
    Mesh m;
    const ModelInfo info = modelInfo(m);
    QCOMPARE(info.faces, 0);
    QCOMPARE(info.vertices, 0);
    QCOMPARE(infoLengthText(info.height), QStringLiteral("0.00 mm"));
    QCOMPARE(infoVolumeText(info.volume), QStringLiteral("0.00 cm³ "));
}

void TestModelInfo::texts_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("1 h 2 min 3 s") << qint64(3723000) << "01:02:03";
    QTest::newRow("a long day") << qint64(100 * 3600000LL + 59 * 60000 + 59999) << "100:59:59";
}

void TestModelInfo::texts()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(infoElapsedText(ms), text);
}

QTEST_GUILESS_MAIN(TestModelInfo)
#include "tst_modelinfo.moc"
