// The renderer on a real (Mesa) GL context: uploads, draw modes, background
// and texture orientation, checked with coarse pixel probes of an
// off-screen frame.
#include "meshfixtures.h"
#include "pixelprobe.h"
#include "offscreengl.h"
#include "view/drawgl.h"
#include "view/gldrawerextension_v1.h"

#include "app/settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace meshfixtures;
using namespace pixelprobe;

namespace {

// The view is 4:3 with its middle at pixel (80, 60). At the default distance a model unit is about
// 22 pixels, so the test square of side 4 reaches about 45 pixels from the middle: probes 20
// pixels away hit it, and pixel (2, 2) is background.
constexpr int W = 160;
constexpr int H = 120;


}

// One GL context and one renderer serve all the tests here. What a test changes on the renderer
// stays for the next one, unless init() resets it or the test puts it back itself.
class TestDrawGL : public QObject
{
    Q_OBJECT

private:
    OffscreenGL offscreen;
    std::unique_ptr<DrawGL> gl;

    // Without an upload the frame comes from the buffers already on the GPU, so changes to the
    // mesh's lists do not show, while changes to the renderer's flags do.
    QImage frame(Mesh &mesh, bool upload = true)
    {
        if (upload)
            gl->vbo_updateBuffer(mesh);
        gl->draw_mesh(mesh, false);
        return offscreen.grab();
    }

    // The configured background: (30, 60, 90).
    static void background(const QColor &c) { near(c, 30, 60, 90, 1); }

private slots:
    void initTestCase()
    {
        // Comes first, so that the standard paths asked for afterwards are Qt's test folders and
        // the user's own settings are not overwritten.
        QStandardPaths::setTestModeEnabled(true);
        QSettings config(appDataFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        config.setValue(QStringLiteral("BackgroundColorR"), 30);
        config.setValue(QStringLiteral("BackgroundColorG"), 60);
        config.setValue(QStringLiteral("BackgroundColorB"), 90);
        // Writes the file out now, because the renderer reads it when it is constructed below.
        config.sync();

        // The context has to be current before the renderer makes its first GL call.
        QVERIFY(offscreen.create(W, H));

        gl.reset(new DrawGL);
        // Checked before init(): the settings are read by the constructor and need no GL.
        QCOMPARE(gl->bgColor[0], 30 / 255.0f);
        QCOMPARE(gl->bgColor[2], 90 / 255.0f);
        // Has to be announced before the call that logs it. The test also fails if the message
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, "GLDrawerExtension_V1 initialize success!!!");
        gl->init();
        QVERIFY(gl->drawerExtend && gl->drawerExtend->initialized);
        gl->init_GL(W, H);
    }

    // GL objects can only be freed while their context is current, so the renderer goes first and
    // the context last.
    void cleanupTestCase()
    {
        gl->releaseGL();
        gl.reset();
        offscreen.release();
    }

    // Runs before each test and each data row. A failed check leaves a test at once, so a reset at
    // the test's own end might not be reached.
    void init()
    {
        gl->setFlagGl(3);
        gl->modelBlockCorners = DrawGL::DefaultModelBlockCorners;
    }

    void defaultsWithoutSettingsFile()
    {
        const QString path = appDataFolder() + QStringLiteral("/config.ini");
        const QString saved = path + QStringLiteral(".saved");
        // Renaming does not overwrite, so a copy left by an interrupted run would make the next
        // step fail.
        QFile::remove(saved);
        QVERIFY(QFile::rename(path, saved));
        DrawGL plain;
        // Put back right after the construction and before the checks, so that a failing check
        // cannot leave the other tests without their settings.
        QFile::rename(saved, path);
        for (float c : plain.bgColor)
            QCOMPARE(c, 140 / 255.0f);
        QCOMPARE(plain.singleColor, QVector3D(0.85f, 0.85f, 0.8f));
        QVERIFY(plain.colorOn);
        QCOMPARE(plain.camera.distance, 10.0f);
    }

    void emptyMeshShowsOnlyBackground()
    {
        Mesh mesh;
        const QImage img = frame(mesh);
        background(img.pixel(W / 2, H / 2));
        background(img.pixel(2, 2));
    }

    void resizeSetsAspectAndViewport()
    {
        gl->init_GL(800, 600);
        QCOMPARE(gl->camera.aspect, 1.3333334f);
        QCOMPARE(gl->viewWidth, 800);
        QCOMPARE(gl->viewHeight, 600);
        GLint viewport[4];
        offscreen.context.functions()->glGetIntegerv(GL_VIEWPORT, viewport);
        QCOMPARE(viewport[2], 800);
        QCOMPARE(viewport[3], 600);
        // Back to the size that the pixel positions of the other tests are based on.
        gl->init_GL(W, H);
    }

    void pointCloudColoursAndSingleColour()
    {
        Mesh mesh;
        addPointGrid(mesh, true);
        QImage img = frame(mesh);
        QVERIFY(!gl->hasFaces);
        // One position of three floats for each of the 41 x 41 points, 5043 in all.
        QCOMPARE(gl->vertexData.size(), 41 * 41 * 3);
        // 3-pixel points on a 0.1 grid: most pixels inside the square are lit.
        int coloured = 0, grey = 0;
        // Looks at 20 x 20 = 400 pixels round the middle and asks for more than half, which leaves
        // room for gaps between the points. Points are not lit, so the colour is exact: 0.8 * 255
        // = 204 and 0.2 * 255 = 51.
        for (int y = H / 2 - 10; y < H / 2 + 10; ++y) {
            for (int x = W / 2 - 10; x < W / 2 + 10; ++x) {
                const QColor c(img.pixel(x, y));
                coloured += c == QColor(0, 204, 51);
            }
        }
        QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
        background(img.pixel(2, 2));

        gl->setFlagGl(4);
        // No upload: the flag alone switches to the single colour, 0.85 * 255 = 217 and 0.8 * 255
        // = 204 when rounded.
        img = frame(mesh, false);
        for (int y = H / 2 - 10; y < H / 2 + 10; ++y)
            for (int x = W / 2 - 10; x < W / 2 + 10; ++x)
                grey += QColor(img.pixel(x, y)) == QColor(217, 217, 204);
        QVERIFY2(grey > 200, qPrintable(QString::number(grey)));
    }

    void vertexColouredMeshIsLitAndCanShowSingleColour()
    {
        Mesh mesh;
        addSquare(mesh, true, false);
        QImage img = frame(mesh);
        // Holds the number of triangles in each buffer block; the square is two triangles in a
        // single block.
        QCOMPARE(gl->drawRanges, QList<int>{2});
        // The three lights add up to about 1.2207 on a face towards the eye, so 0.5 becomes 0.5 *
        // 1.2207 * 255 = 156, 0.25 becomes 78 and 0.1 becomes 31.
        near(img.pixel(W / 2, H / 2), lit(0.5f), lit(0.25f), lit(0.1f));
        background(img.pixel(2, 2));

        gl->setFlagGl(4);
        img = frame(mesh, false);
        // 0.85 would come to 265 and is held at 255; 0.8 gives 249.
        near(img.pixel(W / 2, H / 2), lit(0.85f), lit(0.85f), lit(0.8f));

        // 2 shows colours again; 5 changes nothing but the flag.
        gl->setFlagGl(2);
        gl->setFlagGl(5);
        QCOMPARE(gl->flag_Gl, 5);
        QVERIFY(gl->colorOn);
        QVERIFY(!gl->meshOn);
        img = frame(mesh, false);
        near(img.pixel(W / 2, H / 2), lit(0.5f), lit(0.25f), lit(0.1f));
    }

    void texturedMeshShowsPictureUprightAndUnmirrored()
    {
        Mesh mesh;
        addSquare(mesh, false, true);
        mesh.textureImage = quadrantPicture();
        QImage img = frame(mesh);
        QVERIFY(gl->hasTexture);
        QCOMPARE(gl->textureIds.size(), 1);
        // Two texture coordinates for each of the six corners.
        QCOMPARE(gl->uvData.size(), 12);
        const int dx = 20, dy = 20;
        const float t = 0.9f; // the textured program's factor
        // The four probes lie in the four quarters of the picture, so a mirrored or upside-down
        // picture would show the wrong colours. 0.9 is lit to 280 and held at 255.
        near(img.pixel(W / 2 - dx, H / 2 - dy), lit(t), 0, 0);
        near(img.pixel(W / 2 + dx, H / 2 - dy), 0, lit(t), 0);
        near(img.pixel(W / 2 - dx, H / 2 + dy), 0, 0, lit(t));
        near(img.pixel(W / 2 + dx, H / 2 + dy), lit(t), lit(t), lit(t));

        gl->setFlagGl(4);
        img = frame(mesh, false);
        near(img.pixel(W / 2 - dx, H / 2 - dy), lit(0.85f), lit(0.85f), lit(0.8f));
    }

    void unreadablePictureShowsSingleColour()
    {
        Mesh mesh;
        addSquare(mesh, false, true);
        // The mesh has texture coordinates and says it uses a texture, but its picture is empty.
        // No texture is made, and the renderer falls back to the single colour without being told
        // to by a flag.
        const QImage img = frame(mesh);
        QVERIFY(gl->textureIds.isEmpty());
        near(img.pixel(W / 2, H / 2), lit(0.85f), lit(0.85f), lit(0.8f));
    }

    void coloursWinOverTexture()
    {
        Mesh mesh;
        addSquare(mesh, true, true);
        mesh.textureImage = quadrantPicture();
        const QImage img = frame(mesh);
        // With vertex colours present, the texture coordinates are not even laid out.
        QVERIFY(gl->uvData.isEmpty());
        near(img.pixel(W / 2 - 20, H / 2 - 20), lit(0.5f), lit(0.25f), lit(0.1f));
    }

    void uploadsOnlyWhenAsked()
    {
        Mesh mesh;
        addSquare(mesh, false, true);
        mesh.textureImage = quadrantPicture();
        gl->vbo_updateBuffer(mesh);
        // Taken after the first upload, so the count must stay as it is over the three frames
        // drawn below.
        const int uploads = gl->uploadCount();
        QOpenGLTexture *texture = gl->textures.value(0);
        QVERIFY(texture);
        for (int i = 0; i < 3; ++i)
            frame(mesh, false);
        QCOMPARE(gl->uploadCount(), uploads);

        // A geometry change (a cut) keeps the unchanged picture on the GPU...
        mesh.currentIndices.resize(3);
        gl->vbo_updateBuffer(mesh);
        // The same texture object, not just an equal one: the picture was not sent again.
        QCOMPARE(gl->textures.value(0), texture);
        QCOMPARE(gl->drawRanges, QList<int>{1});
        // ...while a new picture (a colour adjustment) replaces it.
        mesh.textureImage = quadrantPicture(32);
        gl->vbo_updateBuffer(mesh);
        QCOMPARE(gl->textures.size(), 1);
        QVERIFY(gl->textureIds.value(0) != 0);
    }

    // A load's model, laid out beforehand and sent in small pieces, shows
    // nothing until the last piece and then the same frame as a whole upload.
    // Buffers in blocks (here of a face, or of 300 points) draw the same.
    void modelUploadedInPiecesDrawsAsWhole_data()
    {
        // 0 is a square with vertex colours, 1 a square with a texture, 2 a grid of points.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("blockCorners");
        QTest::addColumn<QList<int>>("ranges");
        QTest::addColumn<int>("blocks");
        const int whole = DrawGL::DefaultModelBlockCorners;
        QTest::newRow("vertex colours") << 0 << whole << QList<int>{2} << 1;
        QTest::newRow("texture") << 1 << whole << QList<int>{2} << 1;
        QTest::newRow("point cloud") << 2 << whole << QList<int>{} << 1;
        // The square has six corners, so blocks of three give two blocks with one triangle each.
        // Point clouds have no triangle ranges at all, whatever the number of blocks.
        QTest::newRow("vertex colours, a face a block") << 0 << 3 << QList<int>{1, 1} << 2;
        QTest::newRow("texture, a face a block") << 1 << 3 << QList<int>{1, 1} << 2;
        // 41 x 41 points: five full blocks and one of 181.
        QTest::newRow("point cloud, 300 points a block") << 2 << 300 << QList<int>{} << 6;
    }
    void modelUploadedInPiecesDrawsAsWhole()
    {
        QFETCH(int, kind);
        QFETCH(int, blockCorners);
        QFETCH(QList<int>, ranges);
        QFETCH(int, blocks);
        Mesh mesh;
        if (kind == 2) {
            addPointGrid(mesh, true);
        } else {
            addSquare(mesh, kind == 0, kind == 1);
            mesh.textureImage = quadrantPicture();
        }
        gl->setFlagGl(3);
        // The reference frame, from an ordinary upload in one go.
        const QImage whole = frame(mesh);

        // Starts the renderer afresh, so that the frames below can only show what the pieces bring
        // and not the reference still in the buffers.
        gl->releaseGL();
        gl->init();
        gl->init_GL(W, H);
        gl->modelBlockCorners = blockCorners;
        // Needs no renderer object. It is moved into the upload below, so it has to be checked
        // against the mesh before that.
        DrawGL::ModelLayout layout = DrawGL::layOut(mesh);
        QVERIFY(layout.fits(mesh));
        gl->beginModelUpload(std::move(layout), mesh.textureImage);
        QVERIFY(gl->modelUploadPending());
        int pieces = 1;
        // Returns true with the last piece. The count starts at one to include that call, and its
        // upper limit stops a loop that would never finish.
        while (!gl->uploadModelPiece(40)) {
            background(frame(mesh, false).pixel(W / 2, H / 2));
            QVERIFY(++pieces < 10000);
        }
        // Makes sure that the upload really was split; otherwise the checks for an empty frame in
        // the loop would prove little.
        QVERIFY(pieces > 3);
        QVERIFY(!gl->modelUploadPending());
        QCOMPARE(frame(mesh, false), whole);
        QCOMPARE(gl->drawRanges, ranges);
        QCOMPARE(int(gl->modelBlocks.size()), blocks);

        // New colours reach every block without laying the model out again.
        if (kind != 1) {
            const QVector4D colour(0.1f, 0.6f, 0.3f, 1);
            mesh.currentColors.fill(colour);
            const int uploads = gl->uploadCount();
            gl->updateColours(mesh);
            // Counts as one upload however many blocks the model has. The empty vertex data shows
            // that the positions were not laid out again.
            QCOMPARE(gl->uploadCount(), uploads + 1);
            QVERIFY(gl->vertexData.isEmpty());
            const QImage recoloured = frame(mesh, false);
            gl->modelBlockCorners = DrawGL::DefaultModelBlockCorners;
            // The recoloured blocks must match a full upload of the same mesh in default blocks,
            // pixel for pixel.
            QCOMPARE(recoloured, frame(mesh));
        }

        // A layout of other lists no longer fits the mesh.
        layout = DrawGL::layOut(mesh);
        mesh.currentVertices.append(MyVector3D{0, 0, 0});
        QVERIFY(!layout.fits(mesh));
    }

    void indexListsDecideWhatIsDrawn()
    {
        Mesh mesh;
        addSquare(mesh, true, false);
        // 7 indices: two triangles, the seventh ignored.
        mesh.currentIndices.append(0);
        frame(mesh);
        QCOMPARE(gl->drawRanges, QList<int>{2});
        // Six corners of three floats: the left-over index adds nothing to the buffer.
        QCOMPARE(gl->vertexData.size(), 18);

        // A cut preview draws its working list instead: here one face of
        // the uploaded model, drawn through the kept corners.
        mesh.cutPending = true;
        // These are the bottom left, bottom right and top right corners, the lower right half of
        // the square. So the probe down to the right is lit and the one up to the left shows the
        // background.
        mesh.workingIndices = {0, 1, 2};
        QImage img = frame(mesh);
        QVERIFY(gl->previewKeptShown);
        QCOMPARE(gl->keptCorners, QVector<unsigned int>({0, 1, 2}));
        // No face is split by this working list, so there are no pieces to draw beside the kept
        // faces.
        QCOMPARE(gl->pieceRanges, QList<int>{0});
        near(img.pixel(W / 2 + 20, H / 2 + 20), lit(0.5f), lit(0.25f), lit(0.1f));
        background(img.pixel(W / 2 - 20, H / 2 - 20));

        // In buffers of a face each, the other face is kept from the second
        // block, its corners numbered within it.
        gl->modelBlockCorners = 3;
        // The other triangle, the upper left half. It lies in the second block, where corners 3, 4
        // and 5 become 0, 1 and 2, and the first block keeps nothing.
        mesh.workingIndices = {3, 4, 5};
        img = frame(mesh);
        QCOMPARE(gl->keptRanges, (QList<int>{0, 1}));
        QCOMPARE(gl->keptCorners, QVector<unsigned int>({0, 1, 2}));
        near(img.pixel(W / 2 - 20, H / 2 - 20), lit(0.5f), lit(0.25f), lit(0.1f));
        background(img.pixel(W / 2 + 20, H / 2 + 20));
        gl->modelBlockCorners = DrawGL::DefaultModelBlockCorners;

        // Every face cut away: only the background.
        mesh.cutPending = false;
        mesh.currentIndices.clear();
        img = frame(mesh);
        QCOMPARE(gl->drawRanges, QList<int>{0});
        background(img.pixel(W / 2, H / 2));

        // An index past the vertex list is dropped, not read.
        mesh.currentIndices = {0, 1, 2, 3, 4, 99};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipped 1 triangles")));
        frame(mesh);
        QCOMPARE(gl->drawRanges, QList<int>{1});
    }

    void previewDrawsWhatItsWorkingListWould_data()
    {
        QTest::addColumn<bool>("colours");
        QTest::addColumn<bool>("uvs");
        QTest::addColumn<int>("blockCorners");
        QTest::newRow("vertex colours") << true << false << DrawGL::DefaultModelBlockCorners;
        QTest::newRow("texture") << false << true << DrawGL::DefaultModelBlockCorners;
        QTest::newRow("vertex colours, a face a block") << true << false << 3;
        QTest::newRow("texture, a face a block") << false << true << 3;
    }

    void previewDrawsWhatItsWorkingListWould()
    {
        // A real preview splits faces; the kept faces come from the uploaded
        // model and the pieces from their own buffers, and the frame is the
        // one the working list laid out whole would give.
        QFETCH(bool, colours);
        QFETCH(bool, uvs);
        QFETCH(int, blockCorners);
        gl->modelBlockCorners = blockCorners;
        Mesh mesh;
        addSquare(mesh, colours, uvs);
        mesh.textureImage = quadrantPicture();
        // Near x = 0.5 the plane crosses both triangles of the square. The normal points towards
        // +x, which is the left of the screen, so the left part remains.
        BoundSurface plane;
        plane.p0 = {0.5, 0, 0};
        plane.p1 = {0.5, 1, 0};
        plane.p2 = {0.5, 0, 1};
        plane.normal = {1, 0, -0.2};
        // The model has to be uploaded before the cut is made, because the preview draws its uncut
        // faces from these buffers.
        gl->vbo_updateBuffer(mesh);
        const int uploads = gl->uploadCount();
        mesh.selection_creat(plane);
        mesh.planeCut_pre_remove_unwanted_indices();
        QVERIFY(mesh.cutPending);
        gl->updatePreview(mesh);
        // The preview fills only its own buffers, so the model's upload count does not move.
        QCOMPARE(gl->uploadCount(), uploads);
        QVERIFY(gl->previewKeptShown);
        QVERIFY(gl->pieceRanges.value(0) > 0);
        const QImage preview = frame(mesh, false);

        // Builds the reference: the preview's working list becomes the ordinary index list of a
        // second mesh. The corner lists are copied as well, since the indices refer to them as
        // they stand after the cut.
        Mesh whole;
        addSquare(whole, colours, uvs);
        whole.textureImage = mesh.textureImage;
        whole.currentVertices = mesh.currentVertices;
        whole.currentNormals = mesh.currentNormals;
        whole.currentColors = mesh.currentColors;
        whole.currentUVs = mesh.currentUVs;
        whole.currentIndices = mesh.workingIndices;
        gl->modelBlockCorners = DrawGL::DefaultModelBlockCorners;
        const QImage expected = frame(whole);
        QCOMPARE(preview, expected);
        // 30 pixels right of the middle is about x = -1.3, on the side cut away.
        background(preview.pixel(W / 2 + 30, H / 2));

        // Dropping the preview draws the uploaded model again, uploading nothing.
        mesh.deselect();
        gl->deselect();
        const int before = gl->uploadCount();
        gl->vbo_updateBuffer(mesh);
        QCOMPARE(gl->uploadCount(), before + 1);
        gl->deselect();
        // With nothing pending any more, this must neither upload the model nor leave a preview
        // showing.
        gl->updatePreview(mesh);
        QCOMPARE(gl->uploadCount(), before + 1);
        QVERIFY(!gl->previewKeptShown);
    }

    void modelFollowsCentreAndGlobalMatrix()
    {
        Mesh mesh;
        addSquare(mesh, true, false);
        // Centre moved to the square's right edge (world -x): the square shifts right on screen.
        mesh.modelCenter = {-2, 0, 0};
        QImage img = frame(mesh);
        // Taking the centre away moves the square to x from 0 to 4. World +x is on the left of the
        // screen, so the right side shows the background and the left side the square.
        background(img.pixel(W / 2 + 20, H / 2));
        near(img.pixel(W / 2 - 20, H / 2), lit(0.5f), lit(0.25f), lit(0.1f));

        mesh.modelCenter = {0, 0, 0};
        gl->controlSet.update_matGlobal(0, 0, 0, 1, 0, 0, 3);
        img = frame(mesh, false);
        background(img.pixel(W / 2, H - 5));
        // init() does not reset the matrix, so the move is undone here for the tests that follow.
        gl->controlSet.matGlobal.setToIdentity();
    }

    void previewIsTranslucentRed()
    {
        Mesh mesh;
        addSquare(mesh, false, false);
        gl->setFlagGl(4);
        // One triangle over the lower right half, at y = 0.5 and so nearer to the eye than the
        // square at y = 0; behind it, the depth test would hide it.
        gl->previewCorners = {{2, 0.5, -2}, {-2, 0.5, -2}, {-2, 0.5, 2}};
        gl->showCutPreview = true;
        const QImage img = frame(mesh);
        QCOMPARE(gl->previewRanges, QList<int>{1});
        // Three corners with a normal of three floats each.
        QCOMPARE(gl->previewNormalData.size(), 9);
        // Switched off before the pixel checks, so that a failure there does not leave the preview
        // showing in later tests.
        gl->showCutPreview = false;
        gl->previewCorners.clear();
        const QColor c(img.pixel(W / 2 + 20, H / 2 + 20));
        // 30 % red over the grey square.
        QVERIFY2(c.red() > c.green() + 40, qPrintable(QColor(c).name()));
        // Outside the preview's triangle the grey must be untouched.
        near(img.pixel(W / 2 - 20, H / 2 - 20), lit(0.85f), lit(0.85f), lit(0.8f));
    }

    void failedShaderSetDrawsBackgroundOnly()
    {
        Mesh mesh;
        addSquare(mesh, true, false);
        gl->vbo_updateBuffer(mesh);
        // Only pretends that the shaders failed; the model is already uploaded, so an empty frame
        // can only come from this flag.
        gl->drawerExtend->initialized = false;
        QTest::ignoreMessage(QtDebugMsg, "GLDrawerExtension_V1is not initialize...");
        const QImage img = frame(mesh, false);
        // Restored before the check, as later drawing with the shared renderer depends on it.
        gl->drawerExtend->initialized = true;
        background(img.pixel(W / 2, H / 2));
    }
};

// Unlike the tests of pure maths, this one needs a GUI application object, because the off-screen
// surface and the context depend on the platform.
QTEST_MAIN(TestDrawGL)
#include "tst_gui_drawgl.moc"
