// The model page's widget-free decisions: file kinds by suffix, preset
// views, where the view is placed, background styles and custom colours,
// and the texture switch.
#include "view/backgroundcolour.h"
#include "view/camera.h"
#include "view/controlset.h"
#include "formats/modelfiletype.h"
#include "view/modelviewplacement.h"
#include "view/presetview.h"
#include "view/textureswitch.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Angles are in degrees, as QMatrix4x4::rotate takes them. The matrix starts as the identity, so
// the result is the pure turn about the given axis.
QMatrix4x4 rotation(float angle, float x, float y, float z)
{
    QMatrix4x4 m;
    m.rotate(angle, x, y, z);
    return m;
}

// Compares the sixteen entries with an absolute tolerance of 1e-5. Many entries of a rotation are
// zero, where a relative comparison would reject the smallest rounding difference.
bool fuzzyEqual(const QMatrix4x4 &a, const QMatrix4x4 &b)
{
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > 1e-5f)
            return false;
    return true;
}

}

class TestModelPageLogic : public QObject
{
    Q_OBJECT

private slots:
    // The type numbers are 1 for obj, 2 for ply, 3 for stl and 0 for whatever is not recognised.
    // Mixed-case rows pin down that case is ignored.
    void fileTypeBySuffix_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("type");
        QTest::newRow("obj") << "obj" << 1;
        QTest::newRow("OBJ") << "OBJ" << 1;
        QTest::newRow("Obj") << "Obj" << 1;
        QTest::newRow("ply") << "ply" << 2;
        QTest::newRow("PLY") << "PLY" << 2;
        QTest::newRow("stl") << "stl" << 3;
        QTest::newRow("STL") << "STL" << 3;
        QTest::newRow("other") << "dae" << 0;
        // The whole suffix has to match: "objx" begins with a known suffix and still gives 0.
        QTest::newRow("longer") << "objx" << 0;
        QTest::newRow("none") << "" << 0;
    }
    void fileTypeBySuffix()
    {
        QFETCH(QString, suffix);
        QFETCH(int, type);
        QCOMPARE(modelFileTypeForSuffix(suffix), type);
    }

    // Pairs a view number with the global matrix it must leave behind. Numbers 1 to 7 are real
    // views; 8 and 0 lie just outside that range and must give the identity.
    void presetViewsStartFromTheReset_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QMatrix4x4>("expected");
        QTest::newRow("left") << 1 << rotation(90, 0, 0, 1);
        QTest::newRow("right") << 2 << rotation(-90, 0, 0, 1);
        QTest::newRow("top") << 3 << rotation(-90, 1, 0, 0);
        QTest::newRow("bottom") << 4 << rotation(90, 1, 0, 0);
        QTest::newRow("front") << 5 << QMatrix4x4();
        QTest::newRow("back") << 6 << rotation(180, 0, 0, 1);
        // The order of the product matters: on a column vector the -50 degree tilt about x acts
        // first and the 10 degree turn about z second. Swapping the factors gives another matrix.
        QTest::newRow("reset") << 7 << rotation(10, 0, 0, 1) * rotation(-50, 1, 0, 0);
        QTest::newRow("unknown") << 8 << QMatrix4x4();
        QTest::newRow("zero") << 0 << QMatrix4x4();
    }
    void presetViewsStartFromTheReset()
    {
        QFETCH(int, view);
        QFETCH(QMatrix4x4, expected);
        Camera camera;
        ControlSet controls;
        // Whatever the user did before: zoom, drags, a local turn.
        camera.zooming(0.3f);
        // Set directly on top of the zoom, so the later comparison with fovDefault cannot pass
        // merely because zooming left the angle near its default.
        camera.fov = 50.0f;
        // These four calls disturb the global, track-ball and local matrices. Their numbers carry
        // no meaning beyond moving the state away from its start, which an incomplete reset would
        // then reveal.
        controls.global_rotate(200, 100, 10, 10, 120, 70);
        controls.global_trans(200, 100, 10, 10, 50, 40, camera);
        controls.update_matGlobal_TBRotate(33, 0, 1, 0, 0, 0, 0);
        controls.update_matLocal(12, 1, 0, 0, 1, 2, 3);

        applyPresetView(view, camera, controls);

        QVERIFY2(fuzzyEqual(controls.matGlobal, expected), qPrintable(QStringLiteral("view %1").arg(view)));
        // Checked for the unknown numbers too: they also clear the track-ball and local turns and
        // reset the camera.
        QVERIFY(controls.matTBRotate.isIdentity());
        QVERIFY(controls.matLocal.isIdentity());
        QCOMPARE(camera.fov, camera.fovDefault);
        QCOMPARE(camera.distance, 10.0f);
        QCOMPARE(camera.eye, QVector3D(0, 10, 0));
        // A new camera given the same aspect ratio and then reset serves as the reference. Without
        // the copied aspect the projection matrices could differ for a reason unrelated to the
        // preset.
        Camera fresh;
        fresh.aspect = camera.aspect;
        fresh.resetCam();
        QVERIFY(fuzzyEqual(camera.matView, fresh.matView));
        QVERIFY(fuzzyEqual(camera.matProjection, fresh.matProjection));
    }

    // Feeds the step returned by nextViewResizeStep back into modelViewRect and collects the right
    // edges; the left, top and bottom edges must stay put meanwhile.
    void viewPlacementWidensOnePixelPerStep()
    {
        ModelViewFrame frame;
        frame.eqWidth = 90;
        frame.hintHeight = 40;
        frame.frameWidth = 1366;
        frame.frameHeight = 768;
        frame.buttonsHeight = 60;
        frame.statusHeight = 20;
        QList<int> rights;
        int step = 0;
        // Seven passes cover the six distinct widths and the return to the first one.
        for (int i = 0; i < 7; ++i) {
            const QRect r = modelViewRect(frame, step);
            QCOMPARE(r.left(), 140);
            QCOMPARE(r.top(), 79);
            QCOMPARE(r.bottom(), 768 - 60 - 20 - 143);
            rights << r.right();
            step = nextViewResizeStep(step);
        }
        // The base is 1366 - 67 = 1299, so the right edge runs 1299, 1300, up to 1304 and is back
        // at 1299 on the seventh pass.
        const int base = 1366 - 67;
        QCOMPARE(rights, (QList<int>{base, base + 1, base + 2, base + 3, base + 4, base + 5, base}));
    }

    void backgroundStyleFromSettings()
    {
        // Without a settings object the grey default applies, the same one an empty settings file
        // gives below.
        QCOMPARE(backgroundLabelStyle(readBackgroundColour(nullptr)),
                 QStringLiteral("QLabel , QLabel::item { background-color: rgb(140,140,140);}"));

        // Declared before the settings object, so it is destroyed after it: QSettings can still
        // write its file before the directory is removed.
        QTemporaryDir dir;
        QSettings config(dir.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        QCOMPARE(backgroundLabelStyle(readBackgroundColour(&config)),
                 QStringLiteral("QLabel , QLabel::item { background-color: rgb(140,140,140);}"));
        // Three different values, so that a swapped channel would show in the style text.
        config.setValue(QStringLiteral("BackgroundColorR"), 12);
        config.setValue(QStringLiteral("BackgroundColorG"), 200);
        config.setValue(QStringLiteral("BackgroundColorB"), 7);
        QCOMPARE(backgroundLabelStyle(readBackgroundColour(&config)),
                 QStringLiteral("QLabel , QLabel::item { background-color: rgb(12,200,7);}"));
    }

    void customColoursGreyBackgroundThenWhite()
    {
        // Slot 0 is a fixed grey, slot 1 holds the colour passed in, and the other fourteen are
        // white.
        const QVector<QColor> colours = defaultCustomColours(QColor(10, 20, 30), 16);
        QCOMPARE(colours.size(), 16);
        QCOMPARE(colours.at(0), QColor(140, 140, 140));
        QCOMPARE(colours.at(1), QColor(10, 20, 30));
        for (int i = 2; i < 16; ++i)
            QCOMPARE(colours.at(i), QColor(255, 255, 255));
        for (const QColor &c : colours)
            QCOMPARE(c.alpha(), 255);
    }

    void textureSwitchAlternates()
    {
        // The button's picture names what a press leads to, not the present state: while the
        // texture is shown the style carries the "off" pictures, and after the toggle the "on"
        // ones.
        const TextureSwitchState start = textureShown();
        QVERIFY(!start.textureOff);
        QCOMPARE(start.glFlag, 3);
        QVERIFY(textureSwitchStyle(start).contains(QStringLiteral("url(:/icon/picture/btn-texture-off.png)")));
        QVERIFY(textureSwitchStyle(start).contains(
            QStringLiteral("QPushButton::pressed {background-color: transparent;background-image: "
                           "url(:/icon/picture/btn-texture-off_press.png);border: none;}")));

        const TextureSwitchState off = toggledTexture(start);
        QVERIFY(off.textureOff);
        QCOMPARE(off.glFlag, 4);
        // The complete text is compared here, so a change to one picture's address or to the order
        // of the four button states fails the test.
        QCOMPARE(textureSwitchStyle(off),
                 QStringLiteral("QPushButton{background-color: transparent;background-image: "
                                "url(:/icon/picture/btn-texture-on.png);border: none;}"
                                "QPushButton::hover {background-color: transparent;background-image: "
                                "url(:/icon/picture/btn-texture-on-hover.png);border: none;}"
                                "QPushButton::pressed {background-color: transparent;background-image: "
                                "url(:/icon/picture/btn-texture-on_press.png);border: none;}"
                                "QPushButton::disabled {background-color: transparent;background-image: "
                                "url(:/icon/picture/btn-texture-disable.png);border: none;}"));

        const TextureSwitchState back = toggledTexture(off);
        QVERIFY(!back.textureOff);
        QCOMPARE(back.glFlag, 3);
    }
};

// Runs on a QCoreApplication without a window system, which suffices because matrices, colours and
// settings need no widgets.
QTEST_GUILESS_MAIN(TestModelPageLogic)
#include "tst_modelpagelogic.moc"
