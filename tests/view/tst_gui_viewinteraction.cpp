// The 3D view driven by synthetic mouse and wheel events under Xvfb with
// Mesa's software GL: rotating, panning and zooming change the view
// matrices; in slice mode a drag across a box previews the cut in red,
// commits it, flips it, and undo and redo step through it; a scan result
// from the working folder loses its turntable and fragments as it loads.
#include "meshfixtures.h"
#include "pixelprobe.h"
#include "support/meshbuild.h"
#include "support/testenv.h"
#include "support/turntablescan.h"
#include "view/controlset.h"
#include "view/presetview.h"
#include "view/viewwidget.h"

#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace pixelprobe;

namespace {

constexpr int W = 160;
constexpr int H = 120;
const QPoint Centre(W / 2, H / 2);

bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    // write() returns the number of bytes or -1, so an empty text with 0 bytes still counts as
    // success.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// A cube of side 10 around the origin, green at every vertex. Faces turn
// outwards; the eye looks at its +y side.
QString boxPly()
{
    // The colour bytes 51 and 204 are 0.2 and 0.8 of 255, the values expectGreen looks for. The 12
    // triangles give the 36 indices that the tests count before and after a cut.
    return QStringLiteral(
        "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\n"
        "property uchar red\nproperty uchar green\nproperty uchar blue\n"
        "element face 12\nproperty list uchar int vertex_indices\nend_header\n"
        "-5 -5 -5 51 204 51\n5 -5 -5 51 204 51\n5 5 -5 51 204 51\n-5 5 -5 51 204 51\n"
        "-5 -5 5 51 204 51\n5 -5 5 51 204 51\n5 5 5 51 204 51\n-5 5 5 51 204 51\n"
        "3 0 2 1\n3 0 3 2\n3 4 5 6\n3 4 6 7\n3 0 1 5\n3 0 5 4\n"
        "3 2 3 7\n3 2 7 6\n3 0 4 7\n3 0 7 3\n3 1 2 6\n3 1 6 5\n");
}

// The white cloud of a scan: points without colours.
QString whiteCloudPly()
{
    // A flat grid in the plane y = 0 with 41 x 41 = 1681 points, 0.25 apart, from -5 to 5 in x and
    // z. The face element is declared with a count of 0.
    QString s = QStringLiteral("ply\nformat ascii 1.0\nelement vertex %1\nproperty float x\nproperty float y\n"
                               "property float z\nelement face 0\nproperty list uchar int vertex_indices\n"
                               "end_header\n")
                    .arg(41 * 41);
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j)
            s += QStringLiteral("%1 0 %2\n").arg(-5 + i * 0.25).arg(-5 + j * 0.25);
    return s;
}

// Delivers the event at once, so its effect can be checked on return. As in real Qt events, button
// is the one that changed and held is the state afterwards: a move passes NoButton as button, and
// a release leaves the released button out of held.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Press, a few moves in a straight line, release.
void drag(QWidget *w, QPoint from, QPoint to, Qt::MouseButton button, int steps = 4)
{
    // The last move lands exactly on the end point. 40 pixels in 4 steps stop at 10, 20, 30 and
    // 40, and 0 steps make a plain click without a move.
    sendMouse(w, QEvent::MouseButtonPress, from, button, button);
    for (int i = 1; i <= steps; ++i)
        sendMouse(w, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, button);
    sendMouse(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

void wheel(QWidget *w, int delta)
{
    // The turn goes into the angle delta, where 120 is one notch of a common wheel; the pixel
    // delta stays empty.
    QWheelEvent e(QPointF(Centre), QPointF(w->mapToGlobal(Centre)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

bool fuzzyEqual(const QMatrix4x4 &a, const QMatrix4x4 &b)
{
    // The comparison operator of the matrix is exact, too strict for products of several float
    // rotations. The tolerance is absolute, so entries near zero do not fail over tiny
    // differences.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > 1e-5f)
            return false;
    return true;
}

// The preview's red overlay over the background, or the lit green box.
bool reddish(const QColor &c)
{
    // The margin keeps out both other colours on screen: the box has far more green than red, and
    // the configured background has red 30 against green 60.
    return c.red() > c.green() + 40;
}

void expectGreen(const QColor &c)
{
    near(c, lit(0.2f), lit(0.8f), lit(0.2f), 4);
}

}

// One widget serves all tests, and init() brings it back to a known state before each: the box
// freshly loaded, slice mode off, front view. The tests send events straight to the widget, then
// compare its matrices, signals and mesh, or the pixels of a grabbed frame. In the front view
// world +x lies on the left of the screen, which explains the sides named in the cut tests.
class TestViewInteraction : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<ViewWidget> view;

    QString path(const QString &name) const { return dir.filePath(name); }

    bool load(const QString &file)
    {
        // Both spies must exist before the load starts. wait() only sees an emission that comes
        // while it runs, so loading has to finish through the event loop; if only the failure
        // signal comes, the full 20 seconds pass before false is returned.
        QSignalSpy finished(view.get(), &ViewWidget::signal_loadMesh_finished);
        QSignalSpy failed(view.get(), &ViewWidget::signal_loadMesh_failed);
        view->slot_loadMesh(QFileInfo(file));
        return finished.wait(20000) && failed.isEmpty();
    }

    const Mesh &mesh() const { return *std::as_const(*view).mesh(); }

    QImage frame() const
    {
        // Pending events are handled first, so that the grab, which renders a fresh frame, shows
        // the state they lead to.
        QApplication::processEvents();
        return view->grabFramebuffer();
    }

    // Pixels left and right of the line drawn down the middle, clear of it.
    QColor leftOfLine(const QImage &img) const { return img.pixel(W / 2 - 25, H / 2 + 10); }
    // The two probes sit at x = 55 and x = 105 in row 70, which keeps them off the line at x = 80
    // and off the path of the drag in row 60.
    QColor rightOfLine(const QImage &img) const { return img.pixel(W / 2 + 25, H / 2 + 10); }

    // A slice drag from the middle 40 pixels to the right: the line runs
    // down the middle, and the right side (world -x) is to be removed.
    void dragCutToTheRight()
    {
        drag(view.get(), Centre, Centre + QPoint(40, 0), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        // The default format only reaches widgets made after this point, so it has to be set
        // before the view is constructed.
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        format.setProfile(QSurfaceFormat::CoreProfile);
        QSurfaceFormat::setDefaultFormat(format);
        // Redirects the standard paths to a test location. It must come before the first path is
        // asked for, or the settings below could land in the user's own folder.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        // Written before the widget exists, so that the background is a known colour; the scan
        // test compares a pixel with it.
        QSettings config(appDataFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("BackgroundColorR"), 30);
        config.setValue(QStringLiteral("BackgroundColorG"), 60);
        config.setValue(QStringLiteral("BackgroundColorB"), 90);
        config.sync();
        QVERIFY(writeText(path("box.ply"), boxPly()));

        view.reset(new ViewWidget);
        view->resize(W, H);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void cleanupTestCase()
    {
        view.reset();
    }

    void init()
    {
        // Loading anew also drops cuts made by the previous test. If this check fails, QtTest
        // skips the test function itself.
        QVERIFY(load(path("box.ply")));
        view->modeSwitch(false);
        applyPresetView(presetview::Front, view->drawGL.camera, view->drawGL.controlSet);
    }

    void rightDragRotatesAndMiddleDragPans()
    {
        // A copy that goes through the same steps by direct calls. The widget must end up with the
        // same matrix.
        ControlSet expected = view->drawGL.controlSet;
        drag(view.get(), QPoint(80, 60), QPoint(100, 72), Qt::RightButton);
        for (int i = 1; i <= 4; ++i)
            expected.global_rotate(W, H, 80 + 20 * (i - 1) / 4, 60 + 12 * (i - 1) / 4, 80 + 20 * i / 4, 60 + 12 * i / 4);
        QVERIFY(fuzzyEqual(view->drawGL.controlSet.matGlobal, expected.matGlobal));
        // Rules out a match of two matrices that both simply stayed at identity.
        QVERIFY(!fuzzyEqual(expected.matGlobal, QMatrix4x4()));

        // A chord changes no button flag: the next moves still rotate.
        sendMouse(view.get(), QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton,
                  Qt::LeftButton | Qt::RightButton);
        sendMouse(view.get(), QEvent::MouseMove, QPoint(60, 50), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        // The turn is measured from 50, 50, so the chord's press must have moved the reference
        // point even though it changed no flag. Otherwise the turn would start at 100, 72, where
        // the earlier drag ended.
        expected.global_rotate(W, H, 50, 50, 60, 50);
        QVERIFY(fuzzyEqual(view->drawGL.controlSet.matGlobal, expected.matGlobal));
        sendMouse(view.get(), QEvent::MouseButtonRelease, QPoint(60, 50), Qt::LeftButton, Qt::NoButton);

        const Camera camera = view->drawGL.camera;
        drag(view.get(), QPoint(80, 60), QPoint(60, 40), Qt::MiddleButton, 2);
        // Panning depends on the camera as well as on the mouse path, so it is replayed in the
        // same two steps with the camera as it was before the drag.
        expected.global_trans(W, H, 80, 60, 70, 50, camera);
        expected.global_trans(W, H, 70, 50, 60, 40, camera);
        QVERIFY(fuzzyEqual(view->drawGL.controlSet.matGlobal, expected.matGlobal));

        // Outside slice mode a left drag neither turns nor moves the model,
        // nor draws a line.
        drag(view.get(), QPoint(30, 30), QPoint(90, 90), Qt::LeftButton);
        QVERIFY(fuzzyEqual(view->drawGL.controlSet.matGlobal, expected.matGlobal));
        QVERIFY(view->drawGL.cutLinePoints.isEmpty());
    }

    void wheelZooms()
    {
        const QImage before = frame();
        wheel(view.get(), 120);
        QCOMPARE(view->drawGL.camera.distance, 9.0f);
        QVERIFY(frame() != before);
        wheel(view.get(), -120);
        // Zooming out multiplies the distance by 1.1: 9.0 becomes 9.9, and the zero turn below
        // takes it on to 10.89.
        QVERIFY(qAbs(view->drawGL.camera.distance - 9.9f) < 1e-5f);
        // No vertical turn zooms out too.
        wheel(view.get(), 0);
        QVERIFY(qAbs(view->drawGL.camera.distance - 10.89f) < 1e-5f);
    }

    void sliceDragPreviewsCommitsFlipsUndoesAndRedoes()
    {
        view->modeSwitch(true);
        QSignalSpy pressed(view.get(), &ViewWidget::signal_mouse_press);
        QSignalSpy lines(view.get(), &ViewWidget::signal_mouse_move_Mac);
        QSignalSpy released(view.get(), &ViewWidget::signal_mouse_release);
        const double volume = meshbuild::signedVolume(mesh());
        QCOMPARE(mesh().currentIndices.size(), 36);

        dragCutToTheRight();
        QCOMPARE(pressed.count(), 1);
        QVERIFY(lines.count() >= 1);
        QCOMPARE(released.count(), 1);
        QVERIFY(released.first().first().toInt() > 0);
        // The line stands at right angles to the drag and passes through its starting point,
        // reaching 40 pixels to each side: y = 60 + 40 and 60 - 40 at x = 80.
        QCOMPARE(view->drawGL.cutLinePoints, QList<QVector2D>({QVector2D(80, 100), QVector2D(80, 20)}));
        QVERIFY(view->drawGL.lineFinished);
        QVERIFY(view->hasCutPreview());
        // The preview only marks what would go; the index list is untouched until the cut is
        // committed.
        QCOMPARE(mesh().currentIndices.size(), 36);
        QImage img = frame();
        // Saved before the colour checks, so that the picture is there to look at when one of them
        // fails.
        img.save(testenv::artefactDir() + QStringLiteral("/viewinteraction_preview.png"));
        QVERIFY2(reddish(rightOfLine(img)), qPrintable(rightOfLine(img).name()));
        expectGreen(leftOfLine(img));

        // The other side, and back.
        view->planeCutInvert();
        img = frame();
        QVERIFY2(reddish(leftOfLine(img)), qPrintable(leftOfLine(img).name()));
        expectGreen(rightOfLine(img));
        // The commit below removes the side that is marked at that moment, so the flip has to be
        // taken back first.
        view->planeCutInvert();
        img = frame();
        QVERIFY(reddish(rightOfLine(img)));

        // Committed: the left half (world +x) is kept and closed by a cap.
        view->planeCut();
        QVERIFY(!view->hasCutPreview());
        QVERIFY(view->drawGL.cutLinePoints.isEmpty());
        // The cut plane is x = 0. The small tolerance lets through new corners that rounding puts
        // just beyond it.
        for (unsigned int i : mesh().currentIndices)
            QVERIFY(mesh().currentVertices[int(i)].x > -1e-9);
        // No open edge means the cap closes the cut. The volume check after it needs this, as a
        // signed volume only has meaning for a closed surface.
        QCOMPARE(meshbuild::unmatchedEdges(mesh()), 0);
        QVERIFY(qAbs(meshbuild::signedVolume(mesh()) - volume / 2) < 1e-6);
        const int cutCorners = mesh().currentIndices.size();
        img = frame();
        img.save(testenv::artefactDir() + QStringLiteral("/viewinteraction_committed.png"));
        QVERIFY(!reddish(img.pixel(W / 2, H / 2 + 10)));

        view->undo();
        QCOMPARE(mesh().currentIndices.size(), 36);
        QVERIFY(qAbs(meshbuild::signedVolume(mesh()) - volume) < 1e-6);
        expectGreen(frame().pixel(W / 2 + 25, H / 2 + 10));
        // Nothing older than the loaded model.
        view->undo();
        QCOMPARE(mesh().currentIndices.size(), 36);
        // One redo has to be enough: the surplus undo above must not have moved the history any
        // further back.
        view->redo();
        QCOMPARE(mesh().currentIndices.size(), cutCorners);
        QVERIFY(qAbs(meshbuild::signedVolume(mesh()) - volume / 2) < 1e-6);
        // The history ends at the cut, so another redo changes nothing.
        view->redo();
        QCOMPARE(mesh().currentIndices.size(), cutCorners);
    }

    void rotatingInSliceModeKeepsThePreview()
    {
        view->modeSwitch(true);
        dragCutToTheRight();
        QVERIFY(view->hasCutPreview());
        // Created after the slice drag, so it records the right drag alone; that one must not end
        // in a release signal.
        QSignalSpy released(view.get(), &ViewWidget::signal_mouse_release);
        drag(view.get(), QPoint(40, 40), QPoint(60, 40), Qt::RightButton);
        QVERIFY(released.isEmpty());
        QVERIFY(view->hasCutPreview());
        QVERIFY(!view->flag_showCutLine);
        // Leaving slice mode drops the preview and the line.
        view->modeSwitch(false);
        QVERIFY(!view->hasCutPreview());
        QVERIFY(view->drawGL.cutLinePoints.isEmpty());
    }

    void linesThatCutNothingChangeNothing_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        // The two cases beside the box differ in the side to be removed. Dragged away, that side
        // is empty; dragged towards the box, it holds the whole model, and this too must count as
        // no cut instead of deleting everything.
        QTest::newRow("click") << Centre << Centre;
        QTest::newRow("drag shorter than the line needs") << Centre << Centre + QPoint(2, 1);
        // Beside the box, on the left of the screen.
        QTest::newRow("beside the model, dragged away") << QPoint(10, 60) << QPoint(4, 60);
        QTest::newRow("beside the model, dragged towards it") << QPoint(6, 60) << QPoint(26, 60);
    }

    void linesThatCutNothingChangeNothing()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        view->modeSwitch(true);
        // A preview from an earlier drag is dropped by the new gesture.
        dragCutToTheRight();
        QVERIFY(view->hasCutPreview());

        QSignalSpy released(view.get(), &ViewWidget::signal_mouse_release);
        // The click row sends a press and a release with no move between them.
        drag(view.get(), from, to, Qt::LeftButton, from == to ? 0 : 3);
        QCOMPARE(released.count(), 1);
        // The release signal is still sent, with 0 where a drag that cuts reports a positive
        // number.
        QCOMPARE(released.first().first().toInt(), 0);
        QVERIFY(!view->hasCutPreview());
        QVERIFY(mesh().selection.selected_faceVSet.isEmpty());
        // Without a preview the commit has nothing to do, and it must not record an undo step
        // either.
        view->planeCut();
        QCOMPARE(mesh().currentIndices.size(), 36);
        QCOMPARE(mesh().undo_currentStep, 0);
        const QImage img = frame();
        QVERIFY(!reddish(rightOfLine(img)));
        expectGreen(rightOfLine(img));
    }

    void scanFromTheWorkingFolderLosesTurntableAndFragments()
    {
        QDir().mkpath(view->tempPath);
        const QString scan = view->tempPath + QStringLiteral("/model_color.ply");
        QVERIFY(writeText(scan, turntablescan::asciiPly(turntablescan::result())));
        QVERIFY(load(scan));
        const Mesh &m = mesh();
        // The mesh is held in scaled units; dividing by the scale gives lengths that can be
        // compared with the constants of the scan.
        const double s = m.modelScale;
        double lowest = 1e300, widest = 0;
        // Goes through the indices and not the vertex list, so that a vertex no triangle uses
        // cannot affect the result.
        for (unsigned int i : m.currentIndices) {
            const MyVector3D &p = m.currentVertices[int(i)];
            lowest = std::min(lowest, p.z / s);
            widest = std::max(widest, std::hypot(p.x, p.y) / s);
        }
        // The cut has to lie above the slab but may take no more than 4.5 units from the foot of
        // the object.
        QVERIFY2(lowest > turntablescan::SlabHeight && lowest < turntablescan::SlabHeight + 4.5,
                 qPrintable(QString::number(lowest)));
        QVERIFY2(widest < turntablescan::ObjectRadius + 0.01, qPrintable(QString::number(widest)));
        QCOMPARE(meshbuild::unmatchedEdges(m), 0);
        QVERIFY(qAbs(view->sizeMainObject.z() - (turntablescan::ObjectTop - lowest)) < 0.01f);
        // The size recorded for the base cut still includes the wide turntable, so it must exceed
        // that of the object alone.
        QVERIFY(view->sizeBaseCut.x() > view->sizeMainObject.x() + 1);
        // The cut state is the model as loaded: nothing to undo.
        const int corners = m.currentIndices.size();
        view->undo();
        QCOMPARE(mesh().currentIndices.size(), corners);
        const QImage img = frame();
        img.save(testenv::artefactDir() + QStringLiteral("/viewinteraction_basecut.png"));
        QVERIFY(QColor(img.pixel(W / 2, H / 2)) != QColor(30, 60, 90));
        QFile::remove(scan);
    }

    void whiteCloudFromTheWorkingFolderStaysShown()
    {
        QVERIFY(writeText(path("finalCloud.ply"), whiteCloudPly()));
        QVERIFY(load(path("finalCloud.ply")));
        const MyVector3D centre = mesh().modelCenter;
        // The picture of the same cloud loaded from an ordinary folder is the reference for the
        // one loaded from the working folder.
        const QImage elsewhere = frame();

        QDir().mkpath(view->tempPath);
        const QString cloud = view->tempPath + QStringLiteral("/finalCloud.ply");
        // QFile::copy does not overwrite, so a file left by an earlier run would make the copy
        // below fail.
        QFile::remove(cloud);
        QVERIFY(QFile::copy(path("finalCloud.ply"), cloud));
        QVERIFY(load(cloud));
        QCOMPARE(mesh().currentVertices.size(), 41 * 41);
        QVERIFY(mesh().modelCenter == centre);
        // An exact comparison of the images: it needs the second load to keep the view as it was,
        // since no preset is applied in between.
        QCOMPARE(frame(), elsewhere);
        QFile::remove(cloud);
    }
};

QTEST_MAIN(TestViewInteraction)
#include "tst_gui_viewinteraction.moc"
