// The 3D view widget under Xvfb with Mesa's software GL: model files are
// loaded through the mesh I/O thread, frames are grabbed and probed
// coarsely for the background and the model's draw mode; a large picture
// goes to the GPU in pieces, a model dropped part way is not shown, and a
// picture still decoding when another model is asked for or the view goes
// is not decoded to its end.
#include "meshfixtures.h"
#include "pixelprobe.h"
#include "view/viewwidget.h"

#include "app/settings.h"
#include "support/concavefaces.h"
#include "support/logcapture.h"
#include "support/scanbomb.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QOpenGLTexture>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <utility>

using namespace pixelprobe;

namespace {

// Probe positions below are offsets from the centre pixel, (80, 60) at this size, so a change of W
// or H moves the model under the probes.
constexpr int W = 160;
constexpr int H = 120;


// Truncate drops any earlier content, so a file of the same name is replaced whole. A false return
// means the file could not be opened.
bool writeText(const QString &path, const QString &text)
{
    // The file closes when f leaves scope, so the text is flushed by the time the caller loads it.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(text.toUtf8());
    return true;
}

// A square of side 10 in the x-z plane, facing +y (the eye), as a PLY.
// Corners: 0 bottom left, 1 bottom right, 2 top right, 3 top left on screen.
QString squarePly(bool colours, bool texture, const QString &picture = QStringLiteral("quadrants.png"))
{
    // The three forms of the square come from the same text: colour and texture each add a header
    // part and the matching values on the data lines. Header and data must change together, as the
    // reader counts values by the header.
    QString s;
    QTextStream out(&s);
    out << "ply\nformat ascii 1.0\n";
    // The picture is named without a folder, so it has to lie in the same folder as the PLY.
    if (texture)
        out << "comment TextureFile " << picture << "\n";
    out << "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n";
    if (colours)
        out << "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    out << "element face 2\nproperty list uchar int vertex_indices\n";
    if (texture)
        out << "property list uchar float texcoord\n";
    out << "end_header\n";
    // Screen left is +x here: corner 0, bottom left, has x = 5. The colour 204 51 153 is 0.8, 0.2,
    // 0.6 of 255, the values the tests pass to expectSquare().
    const char *corners[] = {"5 0 -5", "-5 0 -5", "-5 0 5", "5 0 5"};
    for (const char *c : corners)
        out << c << (colours ? " 204 51 153" : "") << "\n";
    // The winding gives the facing: (corner 1 - corner 0) x (corner 2 - corner 0) = (-10, 0, 0) x
    // (-10, 0, 10) = (0, 100, 0), which is +y. The six texture numbers are three u v pairs, with v
    // = 1 at the top of the picture.
    out << "3 0 1 2" << (texture ? " 6 0 0 1 0 1 1" : "") << "\n";
    out << "3 0 2 3" << (texture ? " 6 0 0 1 1 0 1" : "") << "\n";
    return s;
}

// A 41 x 41 grid of coloured points covering the same square.
QString cloudPly()
{
    QString s;
    QTextStream out(&s);
    // The face element is declared with a count of 0, so the file reads as a point cloud and
    // loadsPointCloud() can expect faceUsing to be false.
    out << "ply\nformat ascii 1.0\nelement vertex " << 41 * 41
        << "\nproperty float x\nproperty float y\nproperty float z\n"
           "property uchar red\nproperty uchar green\nproperty uchar blue\n"
           "element face 0\nproperty list uchar int vertex_indices\nend_header\n";
    // Steps of 0.25 from -5 reach -5 + 40 * 0.25 = 5, so both edges of the square carry points and
    // 41 * 41 = 1681 lines match the vertex count in the header.
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 40; ++j)
            out << (-5 + i * 0.25) << " 0 " << (-5 + j * 0.25) << " 0 255 0\n";
    return s;
}

}

// Qt Test runs the private slots in the order declared, with init() before each test function and
// data row. Most tests share one view and so inherit the model the test before left in it; a test
// that depends on what is shown loads its own first. Tests that need a view without history build
// a local one.
class TestViewWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString configFile;
    // Built in initTestCase() and not with the test object, because the default surface format and
    // the settings file have to be in place before a view exists.
    std::unique_ptr<ViewWidget> view;

    QString path(const QString &name) const { return dir.filePath(name); }

    static void background(const QColor &c) { near(c, 30, 60, 90, 1); }

    // Writes the ini file that the views read their background from. The sync() puts the values on
    // disk at once instead of at some later turn of the event loop.
    void setBackground(int r, int g, int b)
    {
        QSettings config(configFile, QSettings::IniFormat);
        config.setValue(QStringLiteral("BackgroundColorR"), r);
        config.setValue(QStringLiteral("BackgroundColorG"), g);
        config.setValue(QStringLiteral("BackgroundColorB"), b);
        config.sync();
    }

    // Loads a file and runs the event loop until the view reports the end. wait() counts signals
    // that arrive after it starts, so this relies on the view finishing from the event loop and
    // not inside slot_loadMesh(). A failed load sends no finished signal, so it takes the full 20
    // seconds to return false.
    static bool load(ViewWidget &v, const QString &file)
    {
        QSignalSpy finished(&v, &ViewWidget::signal_loadMesh_finished);
        QSignalSpy failed(&v, &ViewWidget::signal_loadMesh_failed);
        v.slot_loadMesh(QFileInfo(file));
        return finished.wait(20000) && failed.isEmpty();
    }

    // The square's middle must show the colour (r, g, b), lit.
    void expectSquare(const QImage &img, float r, float g, float b)
    {
        // Samples (70, 70), below and left of the centre and off the middle pixel itself. The
        // corner pixel (2, 2) lies outside the square and must still be background, which catches
        // a model that fills the frame.
        near(img.pixel(W / 2 - 10, H / 2 + 10), lit(r), lit(g), lit(b));
        background(img.pixel(2, 2));
    }

private slots:
    // The order matters: the surface format comes before the first GL widget, test mode before the
    // application folder is asked for, and the settings and model files before the shared view is
    // built.
    void initTestCase()
    {
        logcapture::start();
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        // As the application asks at start-up; below 3.2 the profile gives a legacy context.
        format.setProfile(QSurfaceFormat::CoreProfile);
        QSurfaceFormat::setDefaultFormat(format);

        // From here QStandardPaths answers with Qt's test locations, so a folder taken from it is
        // not the one holding the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        configFile = appDataFolder() + QStringLiteral("/config.ini");
        setBackground(30, 60, 90);

        QVERIFY(writeText(path("cloud.ply"), cloudPly()));
        QVERIFY(writeText(path("coloured.ply"), squarePly(true, false)));
        QVERIFY(writeText(path("plain.ply"), squarePly(false, false)));
        QVERIFY(writeText(path("textured.ply"), squarePly(false, true)));
        QVERIFY(meshfixtures::quadrantPicture().save(path("quadrants.png")));
        // 16 MB at full size in RGBA: many pieces.
        QVERIFY(writeText(path("large.ply"), squarePly(false, true, QStringLiteral("large.png"))));
        QVERIFY(meshfixtures::quadrantPicture(2048).save(path("large.png")));
        QVERIFY(writeText(path("model.xyz"), QStringLiteral("1 2 3\n")));
        // The slowest texture taken: 100 empty scans of 8192 x 8192 pixels,
        // seconds of decoding.
        {
            // The inner scope closes the file before a test can load it, and the size check turns
            // a short write into a failure here and not in a later decode.
            QFile slow(path("slow.jpg"));
            const QByteArray bytes = scanBombJpeg(8192, 100);
            QVERIFY(slow.open(QIODevice::WriteOnly) && slow.write(bytes) == bytes.size());
        }
        QVERIFY(writeText(path("slow.ply"), squarePly(false, true, QStringLiteral("slow.jpg"))));
        // The header promises five vertices and two lines follow, which is the "vertex lines
        // missing" row of failedLoadKeepsPreviousModel().
        QVERIFY(writeText(path("short.ply"),
                          QStringLiteral("ply\nformat ascii 1.0\nelement vertex 5\nproperty float x\n"
                                         "property float y\nproperty float z\nend_header\n0 0 0\n1 1 1\n")));

        view.reset(new ViewWidget);
        view->resize(W, H);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // Destroys the shared view while the application object is still alive and the temporary
    // folder still exists.
    void cleanupTestCase()
    {
        view.reset();
    }

    // Some tests leave the draw mode at 4, where the model shows in one neutral colour. Mode 3
    // brings back its own colours, which most colour probes rely on.
    void init()
    {
        view->drawGL.setFlagGl(3);
    }

    void emptyViewShowsConfiguredBackground()
    {
        ViewWidget fresh;
        fresh.resize(W, H);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        const QImage img = fresh.grabFramebuffer();
        QCOMPARE(img.size(), QSize(W, H));
        background(img.pixel(W / 2, H / 2));
        background(img.pixel(W - 2, H - 2));

        // The preferences write new keys and signal the view: the next frame has them.
        setBackground(200, 100, 0);
        fresh.loadBGColor();
        near(fresh.grabFramebuffer().pixel(W / 2, H / 2), 200, 100, 0, 1);
        // Views built by later tests read this same file, and background() compares with 30, 60,
        // 90, so the usual colour has to be put back.
        setBackground(30, 60, 90);
    }

    // The constructor is what reads the settings, so the file is moved away just around it and is
    // back before the first check can end the test. The view is never shown; its members are read
    // directly.
    void missingSettingsFileGivesGrey()
    {
        QVERIFY(QFile::rename(configFile, configFile + QStringLiteral(".saved")));
        ViewWidget plain;
        QVERIFY(QFile::rename(configFile + QStringLiteral(".saved"), configFile));
        // The fallback is the same grey in each component, 140 / 255, about 0.55.
        for (float c : plain.bgColor)
            QCOMPARE(c, 140 / 255.0f);
        // Both paths are worked out even when there is no settings file to read.
        QCOMPARE(plain.tempPath, appDataFolder() + QStringLiteral("/temp"));
        QCOMPARE(plain.configPath, configFile);
    }

    void loadsPointCloud()
    {
        QVERIFY(load(*view, path("cloud.ply")));
        QVERIFY(!view->mesh()->faceUsing);
        QVERIFY(view->mesh()->colorUsing);
        QCOMPARE(view->colorModelDirLoad, QFileInfo(path("cloud.ply")).absolutePath());
        const QImage img = view->grabFramebuffer();
        // Points may leave gaps between them, so no single pixel is certain to be hit. More than
        // 100 of the 400 pixels in the 20 x 20 middle block must be exactly (0, 255, 0), which
        // also shows that points are drawn without lighting.
        int green = 0;
        for (int y = H / 2 - 10; y < H / 2 + 10; ++y)
            for (int x = W / 2 - 10; x < W / 2 + 10; ++x)
                green += QColor(img.pixel(x, y)) == QColor(0, 255, 0);
        QVERIFY2(green > 100, qPrintable(QString::number(green)));
        background(img.pixel(2, 2));
    }

    void loadsVertexColouredMesh()
    {
        QVERIFY(load(*view, path("coloured.ply")));
        QVERIFY(view->mesh()->faceUsing);
        QVERIFY(view->mesh()->colorUsing);
        expectSquare(view->grabFramebuffer(), 0.8f, 0.2f, 0.6f);

        // After the first frame the edited lists get blocks of their own,
        // with room for the cuts, beside the lists as loaded.
        const Mesh *m = view->mesh();
        // The split happens after the frame, from the event loop, hence the retrying check. Equal
        // data pointers mean the implicitly shared lists still use one block. The mesh is read
        // through a const pointer and constData(), because a non-const access could detach a list
        // and make the check pass by itself.
        QTRY_VERIFY_WITH_TIMEOUT(m->currentColors.constData() != m->baseColors.constData(), 10000);
        QVERIFY(m->currentVertices.constData() != m->baseVertices.constData());
        QVERIFY(m->currentNormals.constData() != m->baseNormals.constData());
        QVERIFY(m->currentVertices.capacity() > m->currentVertices.size());
        QCOMPARE(m->currentVertices, m->baseVertices);
        QCOMPARE(m->currentColors, m->baseColors);

        // Mode 4 ignores the vertex colours: the same mesh must now show the neutral 0.85, 0.85,
        // 0.8.
        view->drawGL.setFlagGl(4);
        expectSquare(view->grabFramebuffer(), 0.85f, 0.85f, 0.8f);
    }

    void loadsTexturedMesh()
    {
        QVERIFY(load(*view, path("textured.ply")));
        QVERIFY(view->mesh()->textureUsing);
        QVERIFY(!view->mesh()->textureImage.isNull());
        const QImage img = view->grabFramebuffer();
        // The picture's quadrants, upright: red top left, white bottom right.
        near(img.pixel(W / 2 - 15, H / 2 - 15), 255, 0, 0);
        near(img.pixel(W / 2 + 15, H / 2 - 15), 0, 255, 0);
        near(img.pixel(W / 2 - 15, H / 2 + 15), 0, 0, 255);
        near(img.pixel(W / 2 + 15, H / 2 + 15), 255, 255, 255);

        view->drawGL.setFlagGl(4);
        expectSquare(view->grabFramebuffer(), 0.85f, 0.85f, 0.8f);
    }

    void framesDoNotUpload()
    {
        QVERIFY(load(*view, path("textured.ply")));
        // The count is taken after load() returns, so the uploads of the load itself are already
        // in it. Repainting, or resizing by 20 pixels and back, must then leave both the count and
        // the texture object as they were.
        const int uploads = view->drawGL.uploadCount();
        QOpenGLTexture *texture = view->drawGL.textures.value(0);
        for (int i = 0; i < 3; ++i)
            view->grabFramebuffer();
        view->resize(W + 20, H);
        view->grabFramebuffer();
        view->resize(W, H);
        QCOMPARE(view->drawGL.uploadCount(), uploads);
        QCOMPARE(view->drawGL.textures.value(0), texture);
    }

    void failedLoadKeepsPreviousModel_data()
    {
        // Each row is a file that cannot be loaded and the number the view must send as the first
        // argument of signal_loadMesh_failed.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::newRow("unsupported suffix") << "model.xyz" << 4;
        QTest::newRow("vertex lines missing") << "short.ply" << 2;
        QTest::newRow("no such file") << "missing.ply" << 1;
    }

    void failedLoadKeepsPreviousModel()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        // A good model goes in first so that there is something to keep. The spies are made after
        // it, so its finished signal is not counted against the failing load.
        QVERIFY(load(*view, path("coloured.ply")));
        const int corners = view->mesh()->currentIndices.size();

        QSignalSpy finished(view.get(), &ViewWidget::signal_loadMesh_finished);
        QSignalSpy failed(view.get(), &ViewWidget::signal_loadMesh_failed);
        view->slot_loadMesh(QFileInfo(path(file)));
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), code);
        QVERIFY(finished.isEmpty());
        // A failure must also clear the busy state, or the view would go on looking occupied after
        // the load had ended.
        QVERIFY(!view->isBusy());

        QCOMPARE(view->mesh()->currentIndices.size(), corners);
        QVERIFY(view->mesh()->colorUsing);
        expectSquare(view->grabFramebuffer(), 0.8f, 0.2f, 0.6f);
    }

    void loadsAskedDuringALoadFollowInOrder()
    {
        QSignalSpy finished(view.get(), &ViewWidget::signal_loadMesh_finished);
        view->slot_loadMesh(QFileInfo(path("cloud.ply")));
        // slot_loadMesh() returns before the file is read, so the view is still loading here and
        // the second request below arrives during the first.
        QVERIFY(view->isLoading());
        // The mesh belongs to the I/O thread: the view does not hand it out,
        // and the frame is background only.
        QVERIFY(!view->mesh());
        // The const overload of mesh() is checked as well, as it must withhold the mesh in the
        // same way.
        QVERIFY(!std::as_const(*view).mesh());
        background(view->grabFramebuffer().pixel(W / 2, H / 2));
        view->slot_loadMesh(QFileInfo(path("coloured.ply")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QVERIFY(view->mesh()->faceUsing);
        expectSquare(view->grabFramebuffer(), 0.8f, 0.2f, 0.6f);
    }

    // Another model asked for while one loads replaces it: the running
    // load's picture is not decoded to its end, and the model asked for
    // follows with its own picture.
    void aLoadAskedForAbandonsTheRunningLoadsPicture()
    {
        QSignalSpy finished(view.get(), &ViewWidget::signal_loadMesh_finished);
        const QString abandoned = QStringLiteral("texture %1 was not read to its end").arg(QFileInfo(path("slow.jpg")).absoluteFilePath());
        // The log gathers lines over the whole run and another test causes the same line, so the
        // checks compare with a count taken beforehand and not with an absolute one.
        const int before = logcapture::containing(abandoned).size();
        view->slot_loadMesh(QFileInfo(path("slow.ply")));
        view->slot_loadMesh(QFileInfo(path("textured.ply")));
        // Two finished signals are expected: giving up the picture does not cancel the load it
        // belongs to, which still ends as finished. This differs from a face split given up, which
        // ends without one.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
        QCOMPARE(logcapture::containing(abandoned).size(), before + 1);
        QCOMPARE(view->mesh()->import_path.fileName(), QStringLiteral("textured.ply"));
        QCOMPARE(view->mesh()->textureImage.size(), meshfixtures::quadrantPicture().size());
    }

    // The same while the running load splits a face of many corners: the
    // split stops, and the load given up is not told as a failure.
    void aLoadAskedForStopsTheRunningLoadsFaceSplit()
    {
        QFile comb(path("comb.obj"));
        QVERIFY(comb.open(QIODevice::WriteOnly));
        comb.write(concavefaces::objText(concavefaces::combOfCorners(100000)));
        // Closed before the load so that the buffered end of the text is on disk when the I/O
        // thread opens the file.
        comb.close();
        QSignalSpy finished(view.get(), &ViewWidget::signal_loadMesh_finished);
        QSignalSpy failed(view.get(), &ViewWidget::signal_loadMesh_failed);
        const int before = logcapture::containing(QStringLiteral("import failed: the import was abandoned")).size();
        view->slot_loadMesh(QFileInfo(path("comb.obj")));
        view->slot_loadMesh(QFileInfo(path("coloured.ply")));
        // One finished signal for two requests: the load given up during its split sends neither
        // finished nor failed, and the log line checked below is the sign that it was stopped.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QVERIFY(!view->isBusy());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(logcapture::containing(QStringLiteral("import failed: the import was abandoned")).size(), before + 1);
        QCOMPARE(view->mesh()->import_path.fileName(), QStringLiteral("coloured.ply"));
        expectSquare(view->grabFramebuffer(), 0.8f, 0.2f, 0.6f);
    }

    void shaderSetBuiltOncePerContext()
    {
        QWidget window;
        window.resize(W, H);
        // The view is a child here so that it can change windows later. After setParent() it
        // belongs to the window declared last, which is destroyed first and deletes it.
        auto *v = new ViewWidget(&window);
        v->resize(W, H);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        v->grabFramebuffer();
        QCOMPARE(v->drawGL.shaderBuildCount(), 1);
        QVERIFY(load(*v, path("cloud.ply")));
        QVERIFY(load(*v, path("coloured.ply")));
        // init() sets the mode on the shared view alone, so this one is set by hand.
        v->drawGL.setFlagGl(3);
        expectSquare(v->grabFramebuffer(), 0.8f, 0.2f, 0.6f);
        QCOMPARE(v->drawGL.shaderBuildCount(), 1);

        // Moved into another window the view gets a new context, and the
        // programs are built for it.
        QWidget other;
        other.resize(W, H);
        // setParent() hides a widget, so the view needs its own show(). The model is not loaded
        // again: it has to reappear in the new context from what the view already holds.
        v->setParent(&other);
        v->show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        expectSquare(v->grabFramebuffer(), 0.8f, 0.2f, 0.6f);
        QCOMPARE(v->drawGL.shaderBuildCount(), 2);
    }

    void exportsOnTheMeshThread()
    {
        QVERIFY(load(*view, path("coloured.ply")));
        QSignalSpy done(view.get(), &ViewWidget::signal_exportMesh_finished);
        QSignalSpy failed(view.get(), &ViewWidget::signal_exportMesh_failed);
        view->slot_exportMesh(QFileInfo(path("out.stl")));
        QVERIFY(done.wait(20000));
        QVERIFY(failed.isEmpty());
        // A binary STL starts with an 80 byte header and a 4 byte triangle count, so 84 bytes
        // would be a file without triangles. The two triangles add 50 bytes each.
        QVERIFY(QFileInfo(path("out.stl")).size() > 84);
        // The model stays shown.
        expectSquare(view->grabFramebuffer(), 0.8f, 0.2f, 0.6f);

        // A folder that does not exist: reported, not finished.
        view->slot_exportMesh(QFileInfo(path("no/such/folder/out.stl")));
        QVERIFY(failed.wait(20000));
        QCOMPARE(done.count(), 1);
        QVERIFY(!view->isBusy());

        // Re-importing the export gives the same triangles.
        QVERIFY(load(*view, path("out.stl")));
        // Two triangles of three corners give 6 indices.
        QCOMPARE(view->mesh()->currentIndices.size(), 6);
    }

    void autoBaseCutOnlyForColourlessResultsFromWorkingFolder()
    {
        QDir().mkpath(view->tempPath);
        const QString inTemp = view->tempPath + QStringLiteral("/finalCloud.ply");
        // QFile::copy() does not overwrite, so a file left by an earlier run has to go first.
        QFile::remove(inTemp);
        QVERIFY(QFile::copy(path("plain.ply"), inTemp));

        // The list is static because a message handler is a plain function pointer, and a lambda
        // converts to one only if it captures nothing.
        static QStringList seen;
        seen.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &msg) { seen << msg; });
        // Whether a cut was made is read from the log, so the list is cleared before each load.
        // The three loads are a colourless model from the working folder, the same model from
        // elsewhere, and a coloured one from elsewhere; the first alone must be cut.
        const bool loadedTemp = load(*view, inTemp);
        const bool cutTemp = seen.contains(QStringLiteral("autoPlaneCut 1"));
        seen.clear();
        const bool loadedElsewhere = load(*view, path("plain.ply"));
        const bool cutElsewhere = seen.contains(QStringLiteral("autoPlaneCut 1"));
        seen.clear();
        const bool loadedColoured = load(*view, path("coloured.ply"));
        const bool cutColoured = seen.contains(QStringLiteral("autoPlaneCut 1"));
        // The earlier handler goes back before any check, since a failing QVERIFY returns at once
        // and would leave this one installed for the tests that follow.
        qInstallMessageHandler(previous);

        QVERIFY(loadedTemp && loadedElsewhere && loadedColoured);
        QVERIFY(cutTemp);
        QVERIFY(!cutElsewhere);
        QVERIFY(!cutColoured);
        QFile::remove(inTemp);
    }

    // Loading must work on a view that has never been shown or given its size, and the model must
    // be there in the frame once it is.
    void loadBeforeFirstShowIsDrawnWhenShown()
    {
        ViewWidget hidden;
        QVERIFY(load(hidden, path("coloured.ply")));
        hidden.resize(W, H);
        hidden.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hidden));
        expectSquare(hidden.grabFramebuffer(), 0.8f, 0.2f, 0.6f);
    }

    void brokenShaderLeavesBackgroundOnlyView()
    {
        QTemporaryDir shaders;
        const QString prefix = QStringLiteral(":/OpenGLFactory_ShaderProgram_Extension/");
        // The built-in shaders are copied so that a single one can be broken while the others stay
        // as they are.
        for (const QString &f : QDir(prefix).entryList(QDir::Files))
            QVERIFY(QFile::copy(prefix + f, shaders.filePath(f)));
        QVERIFY(writeText(shaders.filePath(QStringLiteral("Triangle_VertexColor.vert")),
                          QStringLiteral("void main() { gl_Position = broken; }\n")));

        ViewWidget v;
        // Set before the first show, when the shaders are built. The slash is needed at the end
        // because the prefix it replaces also ends in one.
        v.drawGL.shaderPrefix = shaders.path() + QLatin1Char('/');
        v.resize(W, H);
        // Each ignoreMessage() is also a demand: the test fails if the warning does not come. The
        // first is a pattern because the wording of a shader compile error depends on the GL
        // driver.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("broken")));
        QTest::ignoreMessage(QtWarningMsg, "Vertex color triangle shader loading fail...");
        QTest::ignoreMessage(QtWarningMsg, "GLDrawerExtension_V1 initialize fail....");
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // The load must still end as finished although the model cannot be drawn.
        QVERIFY(load(v, path("coloured.ply")));
        const QImage img = v.grabFramebuffer();
        background(img.pixel(W / 2, H / 2));
        QVERIFY(v.isVisible());
    }

    // The model page's view is hidden until its first model is shown: the
    // first import still goes up a piece per turn rather than whole when
    // the view is first shown.
    void firstModelOfAViewNeverShownGoesUpInPieces_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("coloured model") << QStringLiteral("coloured.ply");
        QTest::newRow("large picture") << QStringLiteral("large.ply");
    }

    void firstModelOfAViewNeverShownGoesUpInPieces()
    {
        QFETCH(QString, file);
        QWidget window;
        window.resize(W, H);
        auto *v = new ViewWidget(&window);
        v->resize(W, H);
        v->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No GL context exists yet for the hidden view, which is the state this test is about.
        QVERIFY(!v->isValid());

        int turnsWithPiecesPending = 0;
        QTimer turns;
        turns.setInterval(0);
        // A timer of interval 0 fires between other events, so it samples the view once per turn.
        // Two or more samples with a piece pending show that the upload was spread over turns and
        // not done in one.
        connect(&turns, &QTimer::timeout, this, [&] {
            if (v->isLoading() && (v->drawGL.modelUploadPending() || v->drawGL.textureUploadPending()))
                ++turnsWithPiecesPending;
        });
        turns.start();
        QSignalSpy finished(v, &ViewWidget::signal_loadMesh_finished);
        v->slot_loadMesh(QFileInfo(path(file)));
        QVERIFY(v->isHidden());
        QVERIFY(finished.wait(20000));
        turns.stop();
        QVERIFY2(turnsWithPiecesPending >= 2, qPrintable(QString::number(turnsWithPiecesPending)));
        QVERIFY(v->isHidden());

        v->show();
        // Up to here the view had to stay hidden, so the upload did not depend on showing it. The
        // probes below then check that the pieces add up to a whole model or picture.
        QTRY_VERIFY(v->isVisible());
        const QImage img = v->grabFramebuffer();
        if (file == QLatin1String("coloured.ply")) {
            expectSquare(img, 0.8f, 0.2f, 0.6f);
        } else {
            near(img.pixel(W / 2 - 15, H / 2 - 15), 255, 0, 0);
            near(img.pixel(W / 2 + 15, H / 2 + 15), 255, 255, 255);
        }
    }

    void largePictureGoesUpInPiecesOverTheShownModel_data()
    {
        QTest::addColumn<bool>("droppedPartWay");
        QTest::newRow("shown whole") << false;
        // A new session comes while the picture is on its way.
        QTest::newRow("dropped part way") << true;
    }

    void largePictureGoesUpInPiecesOverTheShownModel()
    {
        QFETCH(bool, droppedPartWay);
        // A small texture is shown first, so the width of 2048 checked at the end proves that it
        // was replaced.
        QVERIFY(load(*view, path("textured.ply")));
        QSignalSpy finished(view.get(), &ViewWidget::signal_loadMesh_finished);
        // Between turns of the event loop: the load runs on while a picture
        // is pending, so no one turn uploads it whole.
        int turnsWithPiecesPending = 0;
        QTimer turns;
        turns.setInterval(0);
        connect(&turns, &QTimer::timeout, this, [&] {
            if (!view->isLoading() || !view->drawGL.textureUploadPending())
                return;
            // Comparing with exactly 2 makes the drop happen once, after one piece of the upload
            // has had a turn to run and while more is pending.
            if (++turnsWithPiecesPending == 2 && droppedPartWay)
                view->dropModels();
        });
        turns.start();
        view->slot_loadMesh(QFileInfo(path("large.ply")));
        // Waits for the loading state and not for the finished signal, because a dropped load
        // never sends that signal.
        QTRY_VERIFY_WITH_TIMEOUT(!view->isLoading(), 20000);
        turns.stop();
        QVERIFY2(turnsWithPiecesPending >= 2, qPrintable(QString::number(turnsWithPiecesPending)));
        const QImage img = view->grabFramebuffer();
        if (droppedPartWay) {
            QCOMPARE(finished.count(), 0);
            // The view hands out its mesh again after the drop, and that mesh must be empty.
            QVERIFY(view->mesh()->currentVertices.isEmpty());
            background(img.pixel(W / 2 - 15, H / 2 - 15));
            return;
        }
        QCOMPARE(finished.count(), 1);
        const QOpenGLTexture *texture = view->drawGL.textures.value(0);
        QVERIFY(texture);
        QCOMPARE(texture->width(), 2048);
        // 2048 is 2 to the 11th, so halving down to 1 x 1 gives 11 + 1 = 12 levels: the whole
        // chain is present.
        QCOMPARE(texture->mipLevels(), 12);
        // Upright, as a picture laid out in the GUI thread would be.
        near(img.pixel(W / 2 - 15, H / 2 - 15), 255, 0, 0);
        near(img.pixel(W / 2 + 15, H / 2 - 15), 0, 255, 0);
        near(img.pixel(W / 2 - 15, H / 2 + 15), 0, 0, 255);
        near(img.pixel(W / 2 + 15, H / 2 + 15), 255, 255, 255);
    }

    // Closing the view while a model's picture decodes does not wait for
    // the decode.
    void destroyingWhileThePictureDecodesAbandonsIt()
    {
        const QString abandoned = QStringLiteral("texture %1 was not read to its end").arg(QFileInfo(path("slow.jpg")).absoluteFilePath());
        const QString decoding = QStringLiteral("decoding texture %1").arg(QFileInfo(path("slow.jpg")).absoluteFilePath());
        const int before = logcapture::containing(abandoned).size();
        const int begun = logcapture::containing(decoding).size();
        auto v = std::make_unique<ViewWidget>();
        v->slot_loadMesh(QFileInfo(path("slow.ply")));
        // Waits until this decode has begun, going by a new log line, so that the view is
        // destroyed in the middle of it and not before.
        QTRY_VERIFY_WITH_TIMEOUT(logcapture::containing(decoding).size() > begun, 10000);
        v.reset();
        // Checked at once, without retrying: the destructor must not return until the I/O thread
        // has given up the picture and logged it.
        QCOMPARE(logcapture::containing(abandoned).size(), before + 1);
    }

    void destroyingWhileLoadingWaitsForTheLoad()
    {
        auto v = std::make_unique<ViewWidget>();
        // The thread is a member of the view, so this pointer is valid only until the reset below.
        QThread *thread = &v->meshThread;
        v->slot_loadMesh(QFileInfo(path("cloud.ply")));
        QVERIFY(thread->isRunning());
        // Destroying a QThread that is still running ends the process, so getting past this line
        // is the check: the destructor has to stop the thread first.
        v.reset();
    }
};

// Makes the application object, then the test object, and runs its slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestViewWidget)
#include "tst_gui_viewwidget.moc"
