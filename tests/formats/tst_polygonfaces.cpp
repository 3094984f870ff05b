#include <QtTest>

#include "formats/modellimits.h"
#include "formats/polygonfaces.h"
#include "support/awkwardfaces.h"

class TestPolygonFaces : public QObject
{
    Q_OBJECT
private slots:
    // The split the readers make of each face, on the faces as listed:
    // triangles of its corners that cover it once (twice where it overlaps
    // itself), none turned back, in any orientation and at any scale.
    void keepsTheAreaOfAwkwardFaces_data() { concavefaces::awkwardFaceRows(); }
    void keepsTheAreaOfAwkwardFaces()
    {
        QFETCH(concavefaces::ListedFace, face);
        QFETCH(MyVector3D, normal);
        QFETCH(double, area);
        QFETCH(double, tolerance);
        QVector<MyVector3D> points;
        for (int c : face.corners)
            points.append(face.vertices[c]);
        polygonfaces::Corners triangles;
        QCOMPARE(polygonfaces::split(points.constData(), points.size(), triangles, ModelLimits().faceSplitWork),
                 polygonfaces::Outcome::Split);
        QCOMPARE(triangles.size() % 3, 0);
        QVERIFY(triangles.size() <= 3 * (points.size() - 2));
        QVector<unsigned int> indices;
        for (int c : triangles) {
            QVERIFY(c >= 0 && c < points.size());
            indices.append(unsigned(face.corners[c]));
        }
        const concavefaces::Areas split = concavefaces::triangleAreas(face.vertices, indices, normal);
        QVERIFY2(qAbs(split.unsigned_ - area) <= tolerance * area, qPrintable(QString::number(split.unsigned_, 'g', 17)));
        QVERIFY2(qAbs(split.signed_ - area) <= tolerance * area, qPrintable(QString::number(split.signed_, 'g', 17)));
    }
};

QTEST_GUILESS_MAIN(TestPolygonFaces)
#include "tst_polygonfaces.moc"
