// The model page of the application binary with neither printer nor
// cameras, as a user edits a model file: opened through the File menu, cut
// with the slice tool, greyed with the palette, saved as OBJ and opened
// again, all by clicks, drags and typing on the display, in the C locale and
// in a German one, whose C library writes decimals with a comma. Screenshots
// of each step go to the test artefacts. And the program closed while a
// model's texture picture takes seconds to decode, and while a face of many
// corners is split into triangles.
#include "support/appinstallation.h"
#include "support/appwindows.h"
#include "support/concavefaces.h"
#include "support/modelfiles.h"
#include "support/scanbomb.h"
#include "support/temphome.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>

#include <functional>
#include <locale.h>

using namespace appwindows;

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The cube's green, lit or in shade.
bool green(const QColor &c)
{
    return c.green() > 90 && c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}

// An OBJ file's vertices ("v x y z r g b"), their extent along x and how
// many are grey, and its triangles.
struct ObjSummary {
    int vertices = 0;
    int greyVertices = 0;
    int triangles = 0;
    double minX = 1e9;
    double maxX = -1e9;
};

// The window's picture, taken again until `painted` accepts it (the step
// has reached the screen) or `ms` have passed; the last one is kept as `name`.
QImage shotOnce(quint32 window, const QString &name, const std::function<bool(const QImage &)> &painted,
                int ms = 30000)
{
    QImage shot;
    // The caller checks the last picture, which tells what was missing.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            shot = grab(window);
            return painted(shot);
        },
        ms));
    shot.save(testenv::artefactDir() + QLatin1Char('/') + name);
    return shot;
}

// The palette panel's place in the window.
const QRect PalettePanel(158, 93, 344, 256);

ObjSummary summarise(const QByteArray &text)
{
    ObjSummary s;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.first() == "v" && f.size() >= 4) {
            ++s.vertices;
            s.minX = qMin(s.minX, f.at(1).toDouble());
            s.maxX = qMax(s.maxX, f.at(1).toDouble());
            if (f.size() >= 7 && qAbs(f.at(4).toDouble() - f.at(5).toDouble()) < 0.02
                && qAbs(f.at(5).toDouble() - f.at(6).toDouble()) < 0.02)
                ++s.greyVertices;
        } else if (f.first() == "f") {
            s.triangles += f.size() - 3;
        }
    }
    return s;
}

// The program started in `locale` (the C locale unless told) with the file
// dialog left to the test; its main window, or 0 when it did not come.
quint32 startSparingFileDialog(AppInstallation &install, QProcess &app, const QString &locale = "C.UTF-8")
{
    QProcessEnvironment env = install.environment();
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    env.insert("VELASCA_MODAL_LOG_SPARE", "QFileDialog");
    if (!install.start(app, env))
        return 0;
    return install.waitForMainWindow(app, 60000);
}

}

class TestGuiModelEditingApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        X11_REQUIRE_DISPLAY_FOR_PROGRAMS();
    }

    void openCutGreySaveAndReopen_data()
    {
        // The program's locale, half the cube's side, and the name the row's
        // artefacts begin with. The German row's cube has a fraction in every
        // coordinate, which a reader in the locale's convention would lose.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("half");
        QTest::addColumn<QString>("artefacts");
        QTest::newRow("C.UTF-8") << "C.UTF-8" << 5.0 << "modelediting-app";
        QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << 5.25 << "modelediting-app-de";
    }

    void openCutGreySaveAndReopen()
    {
        QFETCH(QString, locale);
        QFETCH(double, half);
        QFETCH(QString, artefacts);
        // A locale the system lacks would leave the C library in C while the
        // program still speaks its language: the row would prove nothing.
        const locale_t installed = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), locale_t(nullptr));
        QVERIFY2(installed, qPrintable(locale + " is not installed (scripts/setup.sh generates it)"));
        freelocale(installed);

        AppInstallation install;
        QVERIFY(install.isValid());
        const QString models = install.home() + QStringLiteral("/models");
        QVERIFY(QDir().mkpath(models));
        QVERIFY(writeFile(models + "/cube.ply", greenCubePly(half)));
        QProcess app;
        const quint32 main = startSparingFileDialog(install, app, locale);
        QVERIFY2(main, install.log().right(2000).constData());
        const QPoint origin = x11::geometry(main).topLeft();
        auto tail = [&install] { return install.log().right(3000); };
        install.keepLogAs(artefacts + QStringLiteral("-process.log"));
        // The start has settled once the missing printer's box has come and gone.
        QTRY_VERIFY_WITH_TIMEOUT(fileText(install.modalLogPath()).contains("ErrorDialog"), 30000);

        // Opened through the File menu: a green cube facing the user.
        QVERIFY2(chooseFile(app, main, 0, 3, models + "/cube.ply").isEmpty(), "the file dialog was not answered");
        QVERIFY2(install.waitForLog(app, "loaded cube.ply with", 20000).hasMatch(), tail().constData());
        QCOMPARE(loadedCounts(install.log(), "cube.ply").triangles, 12);
        // The view, never shown before, had its context made while the file
        // was read, so the model went up a piece per turn.
        QVERIFY2(install.log().contains("making the view's context while the model is read"), tail().constData());
        // Once the loading animation has given way to the cube.
        const QImage opened = shotOnce(main, artefacts + "-1-opened.png",
                                       [](const QImage &shot) { return countPixels(shot, green) > 50000; });
        const int cubeArea = countPixels(opened, green);
        QVERIFY2(cubeArea > 50000, qPrintable(QString::number(cubeArea)));

        // The slice tool: a line drawn from the cube's middle to the right
        // puts the cut plane across it, the pointer resting on the right
        // half marks that half; the bin removes it.
        QVERIFY(x11::click(origin + QPoint(283, 60)));
        QVERIFY2(install.waitForLog(app, "on_btn_Slice_clicked 1", 20000).hasMatch(), tail().constData());
        QVERIFY(x11::drag(origin + QPoint(769, 370), origin + QPoint(900, 370)));
        const QImage marked = shotOnce(main, artefacts + "-2-slice-marked.png", [cubeArea](const QImage &shot) {
            return countPixels(shot, green) < cubeArea * 0.65;
        });
        QVERIFY(countPixels(marked, green) < cubeArea * 0.65);
        QVERIFY(x11::click(origin + QPoint(275, 137)));
        QVERIFY2(install.waitForLog(app, "on_btn_Slice_Confirm_clicked", 20000).hasMatch(), tail().constData());
        const auto halfKept = [cubeArea](const QImage &shot) {
            const double kept = double(countPixels(shot, green)) / cubeArea;
            return kept > 0.35 && kept < 0.65;
        };
        const QImage cut = shotOnce(main, artefacts + "-3-cut.png", halfKept);
        const double kept = double(countPixels(cut, green)) / cubeArea;
        QVERIFY2(kept > 0.35 && kept < 0.65, qPrintable(QString::number(kept)));

        // The palette: saturation dragged to its left end, then OK.
        const QImage beforePalette = cut.copy(PalettePanel);
        QVERIFY(x11::click(origin + QPoint(332, 60)));
        QVERIFY2(install.waitForLog(app, "on_btn_palette_clicked", 20000).hasMatch(), tail().constData());
        // The panel is on the screen before its slider is dragged.
        QVERIFY(shotOnce(main, artefacts + "-4-palette-open.png", [&beforePalette](const QImage &shot) {
                    return shot.copy(PalettePanel) != beforePalette;
                }).copy(PalettePanel) != beforePalette);
        QVERIFY(x11::drag(origin + QPoint(321, 279), origin + QPoint(200, 279)));
        QVERIFY(!shotOnce(main, artefacts + "-4-palette.png", [](const QImage &shot) {
                     return countPixels(shot, green) == 0;
                 }).isNull());
        QVERIFY(x11::click(origin + QPoint(222, 320)));
        QVERIFY2(install.waitForLog(app, "on_btn_palette_OK_clicked", 20000).hasMatch(), tail().constData());
        // The half cube is still there, light grey.
        const auto lightGrey = [](const QColor &c) {
            return c.red() > 200 && qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12;
        };
        const QImage grey = shotOnce(main, artefacts + "-5-grey.png", [&](const QImage &shot) {
            return countPixels(shot, green) == 0 && countPixels(shot, lightGrey) > cubeArea * 0.35;
        });
        QCOMPARE(countPixels(grey, green), 0);
        QVERIFY(countPixels(grey, lightGrey) > cubeArea * 0.35);

        // Saved as OBJ: half the cube, closed by its cut, grey.
        const QString saved = models + QStringLiteral("/half.obj");
        QVERIFY2(chooseFile(app, main, 1, 3, saved).isEmpty(), "the file dialog was not answered");
        QVERIFY2(install.waitForLog(app, "Export fileName[\\s\\S]*movieStop_View", 30000).hasMatch(),
                 tail().constData());
        const ObjSummary obj = summarise(fileText(saved));
        QVERIFY2(obj.vertices > 0, fileText(saved).left(500).constData());
        // Every number with its decimal point.
        QVERIFY2(!fileText(saved).contains(','), fileText(saved).left(500).constData());
        // The plane went through the middle, across the cube's x axis.
        const bool oneHalf = (obj.maxX < 0.01 && obj.minX < 0.01 - half) || (obj.minX > -0.01 && obj.maxX > half - 0.01);
        QVERIFY2(oneHalf, qPrintable(QString("x from %1 to %2").arg(obj.minX).arg(obj.maxX)));
        QVERIFY(obj.greyVertices == obj.vertices);
        QVERIFY(obj.triangles > 12);

        // Opened again, it has the counts it was saved with.
        QVERIFY2(chooseFile(app, main, 0, 3, saved).isEmpty(), "the file dialog was not answered");
        QVERIFY2(install.waitForLog(app, "loaded half.obj with", 20000).hasMatch(), tail().constData());
        QCOMPARE(loadedCounts(install.log(), "half.obj").triangles, obj.triangles);
        // The reopened half, grey as it was saved.
        const QImage reopened = shotOnce(main, artefacts + "-6-reopened.png", [&](const QImage &shot) {
            return countPixels(shot, lightGrey) > cubeArea * 0.35;
        });
        QVERIFY(countPixels(reopened, lightGrey) > cubeArea * 0.35);

        // The only message was the missing printer's.
        const QString modals = QString::fromUtf8(fileText(install.modalLogPath()));
        QVERIFY2(modals.count('\n') <= 1, qPrintable(modals));

        QVERIFY(install.closeAndWait(app, main));
    }

    // The slowest texture taken (100 empty scans of 8192 x 8192 pixels,
    // seconds of decoding) does not keep the program running once its
    // window is closed: the program ends within 5 s.
    void closingWhileTheTextureDecodesEndsTheProgram()
    {
        AppInstallation install;
        QVERIFY(install.isValid());
        const QString models = install.home() + QStringLiteral("/models");
        QVERIFY(QDir().mkpath(models));
        QVERIFY(writeFile(models + "/scans.jpg", scanBombJpeg(8192, 100)));
        QVERIFY(writeFile(models + "/textured.ply",
                          "ply\nformat ascii 1.0\ncomment TextureFile scans.jpg\nelement vertex 3\n"
                          "property float x\nproperty float y\nproperty float z\nelement face 1\n"
                          "property list uchar int vertex_indices\nproperty list uchar float texcoord\nend_header\n"
                          "0 0 0\n1 0 0\n0 1 0\n3 0 1 2 6 0 0 1 0 0 1\n"));
        QProcess app;
        const quint32 main = startSparingFileDialog(install, app);
        QVERIFY2(main, install.log().right(2000).constData());
        install.keepLogAs(QStringLiteral("texturedecode-app-process.log"));

        QVERIFY2(chooseFile(app, main, 0, 3, models + "/textured.ply").isEmpty(), "the file dialog was not answered");
        QVERIFY2(install.waitForLog(app, "decoding texture", 20000).hasMatch(), install.log().right(3000).constData());
        QElapsedTimer clock;
        clock.start();
        x11::requestClose(main);
        const bool ended = app.waitForFinished(5000);
        const qint64 took = clock.elapsed();
        if (!ended) {
            app.kill();
            app.waitForFinished(5000);
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the close").arg(took)));
    }

    // One face of 100k corners, a comb (1.8 MB of OBJ), is split as it is
    // read; the program closed meanwhile ends within 2 s.
    void closingWhileALargeFaceIsSplitEndsTheProgram()
    {
        AppInstallation install;
        QVERIFY(install.isValid());
        const QString models = install.home() + QStringLiteral("/models");
        QVERIFY(QDir().mkpath(models));
        const QVector<MyVector3D> comb = concavefaces::combOfCorners(100000);
        QVERIFY(writeFile(models + "/comb.obj", concavefaces::objText(comb)));
        QProcess app;
        const quint32 main = startSparingFileDialog(install, app);
        QVERIFY2(main, install.log().right(2000).constData());
        install.keepLogAs(QStringLiteral("largeface-app-process.log"));

        QVERIFY2(chooseFile(app, main, 0, 3, models + "/comb.obj").isEmpty(), "the file dialog was not answered");
        QVERIFY2(install.waitForLog(app, QStringLiteral("splitting a face of %1 corners").arg(comb.size()), 60000).hasMatch(),
                 install.log().right(3000).constData());
        QElapsedTimer clock;
        clock.start();
        x11::requestClose(main);
        const bool ended = app.waitForFinished(60000);
        const qint64 took = clock.elapsed();
        if (!ended) {
            app.kill();
            app.waitForFinished(5000);
        }
        qInfo("the program ended %lld ms after the close", took);
        QVERIFY2(ended && took < 2000, qPrintable(QStringLiteral("the program ended %1 ms after the close").arg(took)));
    }
};

TEMP_HOME_TEST_MAIN(TestGuiModelEditingApp)
#include "tst_gui_modelediting_app.moc"
