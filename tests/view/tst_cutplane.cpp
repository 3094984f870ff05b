// The plane of a line drawn on the view, and its flip: pure maths, no GL.
#include "view/camera.h"
#include "view/controlset.h"
#include "view/cutplane.h"

#include <QtTest>

namespace {

// Compares by the length of the difference, not by component, and lets the limit itself pass, so
// eps 0 asks for equal values. A failed check leaves only this helper; the calling test runs on
// but is marked as failed.
void near(const MyVector3D &actual, const MyVector3D &expected, double eps = 1e-4)
{
    QVERIFY2((actual - expected).length() <= eps,
             qPrintable(QStringLiteral("got (%1, %2, %3), expected (%4, %5, %6)")
                            .arg(actual.x).arg(actual.y).arg(actual.z)
                            .arg(expected.x).arg(expected.y).arg(expected.z)));
}

// Positive on the side the normal points to, negative on the other, zero in the plane. The normal
// is not of unit length, so only the sign and zero can be read as they stand, not a distance.
double side(const BoundSurface &s, const MyVector3D &p)
{
    return MyVector3D::dotProduct(s.normal, p - s.p0);
}

QMatrix4x4 rotation(float angle, float x, float y, float z)
{
    QMatrix4x4 m;
    m.rotate(angle, x, y, z);
    return m;
}

}

class TestCutPlane : public QObject
{
    Q_OBJECT

private slots:
    void planeThroughEyeAndLine_data()
    {
        QTest::addColumn<QVector2D>("a");
        QTest::addColumn<QVector2D>("b");
        QTest::addColumn<int>("width");
        QTest::addColumn<QMatrix4x4>("global");
        QTest::addColumn<MyVector3D>("centre");
        QTest::addColumn<MyVector3D>("p0");
        QTest::addColumn<MyVector3D>("p1");
        QTest::addColumn<MyVector3D>("p2");
        QTest::addColumn<MyVector3D>("normal");

        // Both points lie 40 pixels from the middle of a view 600 high. Seen from 10 away, half
        // the height (300 pixels) spans 2.6795 units at the centre, so 40 pixels are 0.357266. The
        // normal's length is the cross product of the two rays from the eye: 2 * 10 * 0.357266 =
        // 7.1453.
        const QVector2D low(400, 340), high(400, 260);
        const MyVector3D eye{0, 10, 0}, under{0, 0, -0.357266}, over{0, 0, 0.357266};
        QTest::newRow("upwards keeps the left") << low << high << 800 << QMatrix4x4() << MyVector3D{0, 0, 0}
                                               << eye << under << over << MyVector3D{7.14531, 0, 0};
        // The same line drawn the other way: the end points swap and the normal turns round, which
        // swaps the kept side.
        QTest::newRow("downwards keeps the right") << high << low << 800 << QMatrix4x4() << MyVector3D{0, 0, 0}
                                                  << eye << over << under << MyVector3D{-7.14531, 0, 0};
        // 801 / 2 is 400 in whole numbers, so pixel 400 is still the middle; with 400.5 the plane
        // would lean off x = 0.
        QTest::newRow("odd width uses the half below") << low << high << 801 << QMatrix4x4() << MyVector3D{0, 0, 0}
                                                      << eye << under << over << MyVector3D{7.14531, 0, 0};
        // The plane is given in model space: turning the model half round puts the eye at y = -10
        // there. The line points lie on the turning axis and stay, while the normal changes sign.
        QTest::newRow("turned half round") << low << high << 800 << rotation(180, 0, 0, 1) << MyVector3D{0, 0, 0}
                                          << MyVector3D{0, -10, 0} << under << over << MyVector3D{-7.14531, 0, 0};
        // The three points move by the centre, as in 3 - 0.357266 = 2.642734. The normal is a
        // direction and does not.
        QTest::newRow("centre moves the plane") << low << high << 800 << QMatrix4x4() << MyVector3D{1, 2, 3}
                                               << MyVector3D{1, 12, 3} << MyVector3D{1, 2, 2.642734}
                                               << MyVector3D{1, 2, 3.357266} << MyVector3D{7.14531, 0, 0};
    }

    void planeThroughEyeAndLine()
    {
        QFETCH(QVector2D, a);
        QFETCH(QVector2D, b);
        QFETCH(int, width);
        QFETCH(QMatrix4x4, global);
        QFETCH(MyVector3D, centre);
        Camera camera;
        // The rows' lines run down the middle of the view, so the camera's aspect ratio has no
        // effect on the expected points.
        const BoundSurface s = cutPlaneFromScreenLine(a, b, width, 600, camera, global, centre);
        QFETCH(MyVector3D, p0);
        QFETCH(MyVector3D, p1);
        QFETCH(MyVector3D, p2);
        QFETCH(MyVector3D, normal);
        near(s.p0, p0);
        near(s.p1, p1);
        near(s.p2, p2);
        // A looser limit, since the normal is a product of lengths near 10 and carries their
        // rounding enlarged.
        near(s.normal, normal, 1e-3);
    }

    void planeProjectsOntoTheLine()
    {
        // Whatever the turn and pan, the two line points' model points project
        // back onto the pixels they came from.
        Camera camera;
        camera.aspect = 640.0f / 480.0f;
        camera.resetCam();
        ControlSet controls;
        controls.global_rotate(640, 480, 100, 100, 180, 140);
        controls.global_trans(640, 480, 300, 200, 330, 220, camera);
        const MyVector3D centre{0.3, -0.2, 0.5};
        const QVector2D a(120, 400), b(500, 90);
        const BoundSurface s = cutPlaneFromScreenLine(a, b, 640, 480, camera, controls.matGlobal, centre);
        // Takes a model point to the screen: the centre goes to the origin first, then come turn
        // and pan, view and projection.
        QMatrix4x4 model = camera.matProjection * camera.matView * controls.matGlobal;
        model.translate(-float(centre.x), -float(centre.y), -float(centre.z));
        for (const auto &pair : {qMakePair(s.p1, a), qMakePair(s.p2, b)}) {
            const QVector3D ndc = model.map(pair.first.toVector3D());
            // The mapped point runs from -1 to 1 after the perspective division. Pixel rows count
            // downwards, so y is turned over: (0, 0) becomes pixel (320, 240).
            const QVector2D pixel((ndc.x() + 1) * 320, (1 - ndc.y()) * 240);
            QVERIFY2((pixel - pair.second).length() < 0.01f, qPrintable(QString::number((pixel - pair.second).length())));
        }
        // The eye lies in the plane.
        QCOMPARE(side(s, s.p0), 0.0);
    }

    void flipTwiceGivesThePlaneBack()
    {
        Camera camera;
        const BoundSurface s = cutPlaneFromScreenLine({400, 340}, {400, 260}, 800, 600, camera, QMatrix4x4(), {0, 0, 0});
        const BoundSurface once = flippedCutPlane(s);
        near(once.normal, -s.normal, 1e-9);
        // The unflipped plane has its normal along +x, so this point was on the positive side
        // before.
        QVERIFY(side(once, {1, 0, 0}) < 0);
        const BoundSurface twice = flippedCutPlane(once);
        // A limit of 0: two flips must bring back the very same numbers, with no rounding left
        // behind.
        near(twice.p1, s.p1, 0);
        near(twice.p2, s.p2, 0);
        near(twice.normal, s.normal, 0);
    }
};

QTEST_GUILESS_MAIN(TestCutPlane)
#include "tst_cutplane.moc"
