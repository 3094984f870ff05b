/*
 * Checks vector arithmetic, the position key, the growing bounding box and the text and binary
 * forms of a vector against hand-computed values. Expected vectors are compared exactly, component
 * by component, so a result off by one rounding step fails. Table-driven tests take their rows
 * from the function of the same name ending in _data, which Qt Test runs first. The tests share no
 * state, and each builds its own inputs.
 */
#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

#include "mesh/mesh.h"


namespace {
MyVector3D V(double x, double y, double z) { return {x, y, z}; }
// Plain == makes 0 and -0 equal, while a NaN component makes a vector differ even from itself.
bool same(const MyVector3D &a, const MyVector3D &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}

class TestVectorBox : public QObject
{
    Q_OBJECT
private slots:
    void normalizedHonoursTolerances_data()
    {
        QTest::addColumn<MyVector3D>("in");
        QTest::addColumn<MyVector3D>("normalizedOut");
        QTest::addColumn<MyVector3D>("normalizeOut");
        QTest::newRow("zero") << V(0, 0, 0) << V(0, 0, 0) << V(0, 0, 0);
        // The two methods part here: normalized() gives the zero vector for a length this small,
        // while normalize() leaves the vector as it was.
        QTest::newRow("tiny counts as zero") << V(1e-7, 0, 0) << V(0, 0, 0) << V(1e-7, 0, 0);
        QTest::newRow("already unit") << V(0.6, 0.8, 0) << V(0.6, 0.8, 0) << V(0.6, 0.8, 0);
        // The squared length is about 1 + 1e-13, close enough to 1 that both methods must return
        // the input without dividing.
        const double nearOne = std::sqrt(1.0 + 1e-13);
        QTest::newRow("within unit tolerance") << V(nearOne, 0, 0) << V(nearOne, 0, 0) << V(nearOne, 0, 0);
        QTest::newRow("scaled") << V(0, 3, 4) << V(0, 0.6, 0.8) << V(0, 0.6, 0.8);
    }
    void normalizedHonoursTolerances()
    {
        QFETCH(MyVector3D, in);
        QFETCH(MyVector3D, normalizedOut);
        QFETCH(MyVector3D, normalizeOut);
        QVERIFY(same(in.normalized(), normalizedOut));
        MyVector3D v = in;
        v.normalize();
        QVERIFY(same(v, normalizeOut));
    }

    void crossProductAndPlaneNormalAreRightHanded()
    {
        QVERIFY(same(MyVector3D::crossProduct(V(1, 0, 0), V(0, 1, 0)), V(0, 0, 1)));
        QVERIFY(same(MyVector3D::crossProduct(V(0, 1, 0), V(1, 0, 0)), V(0, 0, -1)));
        QVERIFY(same(Mesh::get_plane_normal(V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)), V(0, 0, 1)));
        // Swapping the first and last points reverses the winding, so the normal flips to -z.
        QVERIFY(same(Mesh::get_plane_normal(V(0, 1, 0), V(1, 0, 0), V(0, 0, 0)), V(0, 0, -1)));
        // The edges' cross product is (0, 0, 4); the expected result has length 1.
        QVERIFY(same(Mesh::get_plane_normal(V(0, 0, 0), V(2, 0, 0), V(0, 2, 0)), V(0, 0, 1)));
        QCOMPARE(MyVector3D::dotProduct(V(1, 2, 3), V(4, 5, 6)), 32.0);
        QCOMPARE(V(2, 3, 6).length(), 7.0);
        QVERIFY(same(MyVector3D::normal(V(2, 0, 0), V(0, 3, 0)), V(0, 0, 1)));
    }

    void positionKeyMatchesBitPatterns_data()
    {
        QTest::addColumn<MyVector3D>("v");
        QTest::addColumn<quint64>("key");
        QTest::newRow("origin") << V(0, 0, 0) << quint64(0);
        // The sign bit of -0.0 must not reach the key, or equal positions would get different
        // keys.
        QTest::newRow("negative zero") << V(-0.0, 0, 0) << quint64(0);
        QTest::newRow("y one") << V(0, 1, 0) << quint64(1065353216);
        QTest::newRow("x one") << V(1, 0, 0) << quint64(532676608);
        QTest::newRow("z one") << V(0, 0, 1) << quint64(2130706432);
        // The single-axis rows are the float bits of 1, 0x3F800000, shifted right by one for x,
        // unshifted for y and left by one for z. Their XOR gives this row: 0x1FC00000 ^ 0x3F800000
        // ^ 0x7F000000 = 0x5F400000.
        QTest::newRow("all one") << V(1, 1, 1) << quint64(1598029824);
        // The next float after 1 has the bits 0x3F800001, and the right shift drops the final 1.
        QTest::newRow("last float bit of x lost") << V(1.0000001192092896, 0, 0) << quint64(532676608);
    }
    void positionKeyMatchesBitPatterns()
    {
        QFETCH(MyVector3D, v);
        QFETCH(quint64, key);
        QCOMPARE(Mesh::get_Hash_MyVector3D(v), key);
    }

    void positionKeyEqualForSameFloats()
    {
        QCOMPARE(Mesh::get_Hash_MyVector3D(V(0.1, 0, 0)), Mesh::get_Hash_MyVector3D(V(0.1000000001, 0, 0)));
        QVERIFY(Mesh::get_Hash_MyVector3D(V(0.1, 0, 0)) != Mesh::get_Hash_MyVector3D(V(0.2, 0, 0)));
        // A 32-bit pattern shifted left by one needs at most 33 bits. The negative x shows that
        // its sign bit is not extended into the upper half.
        QVERIFY(Mesh::get_Hash_MyVector3D(V(-5, 7, 1e6)) >> 33 == 0);
    }

    void boxGrowsAndSkipsNaN()
    {
        Mesh::BBOX box;
        box.reset();
        QCOMPARE(box.maxX, -999999.0f);
        QCOMPARE(box.minZ, 999999.0f);
        // The reset box is inside out, maxima below minima, so the first real point sets both ends
        // of each axis.
        QCOMPARE(box.largestSide, -999999.0f);
        MyVector3D nan = V(std::nan(""), std::nan(""), std::nan(""));
        box.addVertex(nan);
        QCOMPARE(box.maxY, -999999.0f);
        QCOMPARE(box.minY, 999999.0f);
        QCOMPARE(box.largestSide, -999999.0f);

        MyVector3D a = V(2, -3, 5);
        box.addVertex(a);
        QCOMPARE(box.maxX, 2.0f);
        QCOMPARE(box.minX, 2.0f);
        QCOMPARE(box.maxY, -3.0f);
        QCOMPARE(box.minY, -3.0f);
        QCOMPARE(box.maxZ, 5.0f);
        QCOMPARE(box.minZ, 5.0f);
        // One point gives a box without extent; the second, 2 further along x, makes the largest
        // side 4 - 2 = 2.
        QCOMPARE(box.largestSide, 0.0f);
        MyVector3D b = V(4, -3, 5);
        box.addVertex(b);
        QCOMPARE(box.largestSide, 2.0f);
        QVERIFY(same(b, V(4, -3, 5)));
    }

    void debugAndStreamForms()
    {
        QString text;
        {
            QDebug dbg(&text);
            dbg << V(1, 2, 3) << "after";
        }
        // The space before "after" and the one at the end show that the vector's operator leaves
        // automatic spacing on.
        QCOMPARE(text, QStringLiteral("MyVector3D(1, 2, 3) after "));

        QByteArray bytes;
        // Neither -1e300 nor the smallest denormal fits in a float, so a detour through single
        // precision would change the bytes compared below.
        const MyVector3D in = V(0.1, -1e300, std::numeric_limits<double>::denorm_min());
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << in;
        }
        // Three doubles of 8 bytes each, with no header.
        QCOMPARE(bytes.size(), 24);
        MyVector3D back{};
        QDataStream inStream(bytes);
        inStream >> back;
        QCOMPARE(std::memcmp(&back, &in, sizeof in), 0);
    }
};

QTEST_GUILESS_MAIN(TestVectorBox)
#include "tst_vectorbox.moc"
