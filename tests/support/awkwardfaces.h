#pragma once
// The readers' table of faces whose corners repeat, turn back or cross
// (tests/formats), with the area a split of each should cover.
#include <QtTest>

#include "support/concavefaces.h"

Q_DECLARE_METATYPE(concavefaces::ListedFace)

namespace concavefaces {

// Faces whose corners repeat, turn back or cross, as rows of a reader's test
// table: the face as listed, the area its triangles should cover (counted
// with their turn about z, and unsigned) and how closely, relative to it.
inline void awkwardFaceRows()
{
    QTest::addColumn<ListedFace>("face");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("tolerance");
    const QVector<MyVector3D> arrow = {{0, 0, 0}, {2, 1, 0}, {0, 2, 0}, {1, 1, 0}};
    QTest::newRow("arrow, its reflex corner given twice") << ListedFace{arrow, {0, 1, 2, 3, 3}} << 1.0 << 1e-12;
    QTest::newRow("arrow, closed on its first corner") << ListedFace{arrow, {0, 1, 2, 3, 0}} << 1.0 << 1e-12;
    QTest::newRow("comb, its reflex corners given twice") << repeatingCorners(comb(5), 2, true) << combArea(5) << 1e-12;
    QTest::newRow("comb, every corner given three times") << repeatingCorners(comb(5), 3, false) << combArea(5) << 1e-12;
    const QVector<MyVector3D> spiked = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 2, 0}, {1, 1, 0}, {1, 1.5, 0}, {0, 2, 0}};
    QTest::newRow("square with a spike into it") << listedInOrder(spiked) << areaXY(spiked) << 1e-12;
    // Its unsigned area: twice the loop beneath the base more, and as much
    // again where the crossing point is no corner to split at.
    const QVector<MyVector3D> crossed = combPulledAcross(20), crossedLarge = combPulledAcross(2500);
    QTest::newRow("comb with an edge across its base") << listedInOrder(crossed) << areaXY(crossed) << 1.0 / areaXY(crossed);
    QTest::newRow("comb of 20k corners with an edge across its base")
        << listedInOrder(crossedLarge) << areaXY(crossedLarge) << 1.0 / areaXY(crossedLarge);
    // As many corners as a face may have; its ear clipping alone ran over
    // its bound after some 20 s.
    const QVector<MyVector3D> star = randomStar(1000000, 1);
    QTest::newRow("random star of a million corners") << listedInOrder(star) << areaXY(star) << 1e-9;
}

} // namespace concavefaces
