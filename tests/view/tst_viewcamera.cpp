// Camera and control matrices: pure maths, no GL context.
#include "view/camera.h"
#include "view/controlset.h"

#include <QtTest>

namespace {

// Both matrices are read in the same storage order, so its layout does not matter. The tolerance
// is absolute and applies to each element.
bool fuzzyEqual(const QMatrix4x4 &a, const QMatrix4x4 &b, float eps = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > eps)
            return false;
    return true;
}

// Measures the distance between the points, which also works where components are 0 and a relative
// comparison would not.
bool fuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-5f)
{
    return (a - b).length() <= eps;
}

// The axis need not have unit length, as rotate() normalises it; an angle of 0 gives the identity.
QMatrix4x4 rotation(float angle, float x, float y, float z)
{
    QMatrix4x4 m;
    m.rotate(angle, x, y, z);
    return m;
}

}

class TestViewCamera : public QObject
{
    Q_OBJECT

private slots:
    void cameraLooksAlongMinusYWithZUp()
    {
        Camera cam;
        QCOMPARE(cam.distance, 10.0f);
        QCOMPARE(cam.fov, 30.0f);
        QCOMPARE(cam.aspect, 16.0f / 9.0f);
        // View space has the eye at its origin and looks along -z, so a centre 10 away maps to z =
        // -10.
        QVERIFY(fuzzyEqual(cam.matView.map(cam.eye), QVector3D(0, 0, 0)));
        QVERIFY(fuzzyEqual(cam.matView.map(QVector3D(0, 0, 0)), QVector3D(0, 0, -10)));
        // Screen right is world -x, screen up is world +z.
        QVERIFY(fuzzyEqual(cam.matView.map(QVector3D(-1, 0, 0)), QVector3D(1, 0, -10)));
        QVERIFY(fuzzyEqual(cam.matView.map(QVector3D(0, 0, 1)), QVector3D(0, 1, -10)));

        // A point at the visible half-height on the centre plane lands on the
        // top edge of the clip volume.
        const float halfHeight = 10.0f * std::tan(qDegreesToRadians(15.0f));
        // The field of view is the full vertical angle, so half of 30 degrees gives 10 * tan(15°),
        // about 2.68. map() divides by w, which makes the result directly comparable to the clip
        // edge at 1.
        const QVector3D ndc = (cam.matProjection * cam.matView).map(QVector3D(0, 0, halfHeight));
        QVERIFY2(std::abs(ndc.y() - 1.0f) < 1e-4f, qPrintable(QString::number(ndc.y())));
    }

    void resetCamUndoesInPlaceProducts()
    {
        Camera cam;
        const QMatrix4x4 view = cam.matView;
        // The product overwrites the view matrix in place, so the reset has to rebuild it from the
        // camera's other values.
        cam.matView *= rotation(40, 1, 0, 0);
        cam.resetCam();
        QVERIFY(fuzzyEqual(cam.matView, view));
    }

    void zoomStaysInsideOpenRange()
    {
        Camera cam;
        // Each step multiplies the distance by 1 + step, so steps compound: 10 * 0.9 = 9, then
        // 8.1, then 7.29. The eye has to move along with the distance.
        const float forward[] = {9.0f, 8.1f, 7.29f};
        for (float expected : forward) {
            cam.zooming(-0.1f);
            QVERIFY(qFuzzyCompare(cam.distance, expected));
            QCOMPARE(cam.eye.y(), cam.distance);
        }

        Camera back;
        const float backward[] = {11.0f, 12.1f, 13.31f, 14.641f};
        for (float expected : backward) {
            back.zooming(0.1f);
            QVERIFY(qFuzzyCompare(back.distance, expected));
        }
        // 16.1051 would leave the range: refused, but the matrices are rebuilt.
        back.matView.setToIdentity();
        // The identity set just before would map the eye to y = 14.641, so reaching the origin
        // below proves that the view matrix was rebuilt.
        back.zooming(0.1f);
        QVERIFY(qFuzzyCompare(back.distance, 14.641f));
        QVERIFY(qFuzzyCompare(back.eye.y(), 14.641f));
        QVERIFY(fuzzyEqual(back.matView.map(back.eye), QVector3D(0, 0, 0)));

        // The refused step left nothing behind: the next one starts from 14.641, and 14.641 * 0.9
        // = 13.1769.
        back.zooming(-0.1f);
        QVERIFY(std::abs(back.distance - 13.1769f) < 1e-4f);

        // A step of -1 or less would put the eye on or behind the centre.
        Camera edge;
        // A step of -1 gives the factor 0, and -1.5 gives -0.5, which would put the distance at
        // -5. Both leave it at 10.
        edge.zooming(-1.0f);
        QCOMPARE(edge.distance, 10.0f);
        edge.zooming(-1.5f);
        QCOMPARE(edge.distance, 10.0f);
    }

    void updateMatGlobalAppliesRotationAfterTranslationOnTheLeft()
    {
        ControlSet cs;
        // The arguments are the angle, the axis and then the translation. Each update function
        // changes its own matrix and leaves the others at identity.
        cs.update_matGlobal(90, 0, 0, 1, 0, 0, 0);
        QVERIFY(fuzzyEqual(cs.matGlobal, rotation(90, 0, 0, 1)));
        QVERIFY(cs.matTBRotate.isIdentity());
        QVERIFY(cs.matLocal.isIdentity());

        // R x T x old: the origin is translated first, then rotated.
        ControlSet moved;
        // The origin moves to (1, 0, 0) and a quarter turn about z takes it to (0, 1, 0). In the
        // opposite order it would end at (1, 0, 0).
        moved.update_matGlobal(90, 0, 0, 1, 1, 0, 0);
        QVERIFY(fuzzyEqual(moved.matGlobal.map(QVector3D(0, 0, 0)), QVector3D(0, 1, 0)));
        // A second operation acts after the first one (on the left).
        moved.update_matGlobal(0, 0, 0, 1, 0, 0, 5);
        QVERIFY(fuzzyEqual(moved.matGlobal.map(QVector3D(0, 0, 0)), QVector3D(0, 1, 5)));

        ControlSet tb;
        // The translation 7, 8, 9 must not show up: this matrix gathers rotation only.
        tb.update_matGlobal_TBRotate(90, 1, 0, 0, 7, 8, 9);
        QVERIFY(fuzzyEqual(tb.matTBRotate, rotation(90, 1, 0, 0)));
        QVERIFY(tb.matGlobal.isIdentity());

        ControlSet local;
        // The origin moves to z = 2, and the half turn about y then carries it to z = -2.
        local.update_matLocal(180, 0, 1, 0, 0, 0, 2);
        QVERIFY(fuzzyEqual(local.matLocal.map(QVector3D(0, 0, 0)), QVector3D(0, 0, -2)));
        QVERIFY(local.matGlobal.isIdentity());
    }

    void globalRotate_data()
    {
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y1");
        QTest::addColumn<float>("aX");
        QTest::addColumn<float>("aZ");
        QTest::addColumn<float>("aY");
        // Widget 400 x 300.
        QTest::newRow("no move") << 120 << 80 << 120 << 80 << 0.0f << 0.0f << 0.0f;
        // The turn about z is weighted by the height of the start point: 150 * 150 / (300 * 300) =
        // 0.25, times 10 pixels and 1.3 gives 3.25.
        QTest::newRow("centre, right") << 200 << 150 << 210 << 150 << 0.0f << 3.25f << 0.0f;
        // The tilt about x is weighted by the start point's x instead: 200 * 200 / (400 * 400) =
        // 0.25. An upward move counts as positive although widget y decreases.
        QTest::newRow("centre, up") << 200 << 150 << 200 << 140 << 3.25f << 0.0f << 0.0f;
        // At the left edge the x weight is 0; the vertical move rolls instead:
        // aY = dy * 0.5 * (x0 - w/2) / w = 10 * 0.5 * -0.5.
        QTest::newRow("left edge, up") << 0 << 150 << 0 << 140 << 0.0f << 0.0f << -2.5f;
        // At the top edge the y weight is 0: aY = -(dx * 0.5 * (-(0 - 150) / 300)).
        QTest::newRow("top edge, right") << 200 << 0 << 210 << 0 << 0.0f << 0.0f << -2.5f;
        // Both weights are 0.1875 here, giving 2.4375 for aX and aZ. The two roll parts add up:
        // -(1.25 + 1.25) = -2.5.
        QTest::newRow("corner, diagonal") << 100 << 75 << 110 << 65
            << float(float(100 * 300) / float(400 * 400) * 10 * 1.3)
            << float(float(75 * 225) / float(300 * 300) * 10 * 1.3)
            << float(-(10 * 0.5 * (-float(75 - 150) / 300) - 10 * 0.5 * (float(100 - 200) / 400)));
    }

    void globalRotate()
    {
        QFETCH(int, x0);
        QFETCH(int, y0);
        QFETCH(int, x1);
        QFETCH(int, y1);
        QFETCH(float, aX);
        QFETCH(float, aZ);
        QFETCH(float, aY);

        ControlSet cs;
        // Starting from a rotated matrix exposes a product applied on the wrong side, which an
        // identity start would hide.
        const QMatrix4x4 start = rotation(30, 1, 1, 0);
        cs.matGlobal = start;
        cs.global_rotate(400, 300, x0, y0, x1, y1);

        // Read from the right: the old matrix, then the turn about x, then z, then the roll about
        // y.
        const QMatrix4x4 expected = rotation(aY, 0, 1, 0) * rotation(aZ, 0, 0, 1)
                                    * rotation(aX, 1, 0, 0) * start;
        QVERIFY(fuzzyEqual(cs.matGlobal, expected));
        QVERIFY(fuzzyEqual(cs.matTBRotate,
                           rotation(aY, 0, 1, 0) * rotation(aZ, 0, 0, 1) * rotation(aX, 1, 0, 0)));
    }

    void globalRotateIgnoresEmptyWidget()
    {
        ControlSet cs;
        // The weights divide by the widget's width and height, so a size of 0 has to leave the
        // matrix as it was.
        cs.global_rotate(0, 0, 0, 0, 5, 5);
        QVERIFY(cs.matGlobal.isIdentity());
    }

    void globalTrans_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<float>("tx");
        QTest::addColumn<float>("tz");
        // The shift is dx / (h / 2) * distance * tan(fov / 2) = 300 / 300 * 10 * tan(15°),
        // negative because screen right is world -x. Only the height of 600 scales it, so widths
        // 1200 and 200 agree.
        QTest::newRow("right, wide") << 1200 << 300 << 0 << -2.6794919f << 0.0f;
        QTest::newRow("right, narrow") << 200 << 300 << 0 << -2.6794919f << 0.0f;
        QTest::newRow("down") << 800 << 0 << 150 << 0.0f << -1.3397460f;
        QTest::newRow("none") << 800 << 0 << 0 << 0.0f << 0.0f;
    }

    void globalTrans()
    {
        QFETCH(int, w);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(float, tx);
        QFETCH(float, tz);

        ControlSet cs;
        // With a quarter turn in place, a pan applied on the right would come out along y instead
        // of x.
        cs.matGlobal = rotation(90, 0, 0, 1);
        Camera cam;
        cs.global_trans(w, 600, 100, 100, 100 + dx, 100 + dy, cam);

        // The pan is applied on the left, in screen directions, whatever the rotation.
        QMatrix4x4 expected;
        expected.translate(tx, 0, tz);
        expected *= rotation(90, 0, 0, 1);
        QVERIFY(fuzzyEqual(cs.matGlobal, expected));
        QVERIFY(cs.matTBRotate.isIdentity());
    }

    void globalTransReadsOnlyPassedCamera()
    {
        Camera cam;
        // Plain assignments leave the camera's matrices as they were, so the expected shift of
        // about -2.89 shows that the pan uses these two fields directly.
        cam.fov = 60;
        cam.distance = 5;
        ControlSet cs;
        cs.global_trans(800, 600, 0, 0, 300, 0, cam);
        const float expected = -(300.0f / 300.0f * 5.0f * float(std::tan(M_PI / 6)));
        // Column 3 of the matrix holds the translation.
        QVERIFY(qFuzzyCompare(cs.matGlobal.column(3).x(), expected));
    }
};

QTEST_APPLESS_MAIN(TestViewCamera)
#include "tst_viewcamera.moc"
