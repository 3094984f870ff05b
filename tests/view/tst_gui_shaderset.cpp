// The shader program set on a real (Mesa) GL context: building, failure
// handling, the lighting formula and the range draws, checked by reading
// back pixels of an off-screen frame buffer. Geometry is given directly in
// clip space (all matrices identity), normals directly in eye space.
#include "offscreengl.h"
#include "pixelprobe.h"
#include "view/gldrawerextension_v1.h"

#include <QDir>
#include <QFile>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The trailing slash belongs to the value: file names are appended to it directly, here and in the
// set. A temporary directory used in its place has to get its slash added by hand.
const QString ResourcePrefix = QStringLiteral(":/OpenGLFactory_ShaderProgram_Extension/");
constexpr int Size = 64;

// Two triangles covering the rectangle [x0, x1] x [y0, y1] of clip space.
QVector<float> quad(float x0, float y0, float x1, float y1)
{
    // Both triangles run counter-clockwise, so they face front under GL's default rule; the
    // culling test depends on this order. The result is 6 vertices of 3 floats with z at 0.
    return {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y0, 0, x1, y1, 0, x0, y1, 0};
}

QVector<float> repeat(const QVector<float> &tuple, int times)
{
    // Builds a per-vertex attribute in which each vertex has the same value. The count is in
    // vertices, so a quad takes 6 copies, not 2 or 4.
    QVector<float> out;
    for (int i = 0; i < times; ++i)
        out += tuple;
    return out;
}

int channel(float value)
{
    // Rounds before clamping, so a product above 1 ends at 255, as it does in the frame buffer.
    // 0.371 gives 94.6 and so 95.
    return qBound(0, int(std::lround(value * 255.0f)), 255);
}

}

// One set, built in initTestCase on the off-screen context, serves the drawing tests, while the
// two failure tests build their own so that the shared one stays usable. Each drawing test uploads
// its geometry, clears, draws and reads pixels back. QtTest runs the slots in declaration order,
// with initTestCase first and cleanupTestCase last.
class TestShaderSet : public QObject
{
    Q_OBJECT

private:
    OffscreenGL offscreen;
    QOpenGLFunctions *gl = nullptr;
    std::unique_ptr<GLDrawerExtension_V1> set;
    QMatrix4x4 identity;

    // Depth is cleared along with colour because the quads here lie at z = 0: under a less-than
    // depth test, a value left by the previous draw would reject the next one.
    void clear(float grey = 0.0f)
    {
        gl->glClearColor(grey, grey, grey, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    QColor pixel(int x, int y)
    {
        // Each call reads back the whole frame for one pixel, so a loop over many pixels should
        // grab once and keep the image. QColor drops the alpha of the value it is built from,
        // which lets colours be compared by red, green and blue alone.
        return QColor(offscreen.grab().pixel(x, y));
    }

    // Draws a full-frame quad in one colour with the given eye-space normal.
    void drawLitQuad(const QVector3D &normal, QVector3D colour)
    {
        QVector<float> pos = quad(-1, -1, 1, 1);
        QVector<float> nor = repeat({normal.x(), normal.y(), normal.z()}, 6);
        QOpenGLBuffer vbo, nbo;
        set->createVBOData(vbo, pos);
        set->createVBOData(nbo, nor);
        // The list holds triangle counts per run, so {2} is the whole quad. The last argument
        // selects the translucent path; false draws opaque. The frame is not cleared here, the
        // caller does that first.
        set->drawTriangle_SingleColor(identity, identity, identity, vbo, nbo, colour, {2}, false);
        vbo.destroy();
        nbo.destroy();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(offscreen.create(Size, Size));
        gl = offscreen.context.functions();

        set.reset(new GLDrawerExtension_V1);
        QCOMPARE(set->name, QStringLiteral("GLDrawerExtension_V1"));
        QVERIFY(!set->initialized);
        // Success is reported at warning level too. ignoreMessage has to come before the call that
        // logs, and it fails the test if the message never appears, so it serves as a check as
        // well.
        QTest::ignoreMessage(QtWarningMsg, "GLDrawerExtension_V1 initialize success!!!");
        QVERIFY(set->initializeShaderProgram_Extension(ResourcePrefix, gl));
        QVERIFY(set->initialized);
        QCOMPARE(set->functions, gl);
    }

    void cleanupTestCase()
    {
        // The set goes before the context, since GL objects can only be deleted while their
        // context still exists.
        set.reset();
        offscreen.release();
    }

    void missingSourcesLeaveSetUnusable()
    {
        GLDrawerExtension_V1 broken;
        // One registration takes one matching message. Further messages about files that cannot be
        // opened just go to the test log and do no harm.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unable to open file")));
        QTest::ignoreMessage(QtWarningMsg, "Vertex color triangle shader loading fail...");
        QTest::ignoreMessage(QtWarningMsg, "Single color point cloud shader loading fail...");
        QTest::ignoreMessage(QtWarningMsg, "GLDrawerExtension_V1 initialize fail....");
        QVERIFY(!broken.initializeShaderProgram_Extension(QStringLiteral(":/no/such/prefix/"), gl));
        QVERIFY(!broken.initialized);
        // A failed build must not leave the function pointer set, or the object would look half
        // usable.
        QVERIFY(broken.functions == nullptr);

        // Draws of an unusable set only log; the frame keeps its background.
        clear(0.25f);
        QOpenGLBuffer vbo, nbo;
        QVector<float> pos = quad(-1, -1, 1, 1);
        broken.createVBOData(vbo, pos);
        QVector3D white(1, 1, 1);
        // Registered once for each of the two draws, because the first message uses up the first
        // registration.
        QTest::ignoreMessage(QtDebugMsg, "GLDrawerExtension_V1is not initialize...");
        broken.drawTriangle_SingleColor(identity, identity, identity, vbo, nbo, white, {2}, false);
        QTest::ignoreMessage(QtDebugMsg, "GLDrawerExtension_V1is not initialize...");
        broken.drawPointCloud_SingleColor(identity, identity, identity, vbo, white, 6);
        // The cleared grey of 0.25 is 63.75 of 255, stored as 64. A white quad or point would show
        // here if either draw had gone through.
        pixelprobe::near(pixel(Size / 2, Size / 2), 64, 64, 64);
        vbo.destroy();
    }

    void compileErrorIsLoggedWithItsLog()
    {
        // A copy of the sources with one fragment shader broken.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList files = QDir(ResourcePrefix).entryList(QDir::Files);
        // Makes sure the copy starts out complete. With a file missing, the set would fail for
        // another reason than the broken shader.
        QCOMPARE(files.size(), 14);
        for (const QString &f : files)
            QVERIFY(QFile::copy(ResourcePrefix + f, dir.filePath(f)));
        QFile broken(dir.filePath(QStringLiteral("Triangle_SingleColor.frag")));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("void main() { gl_FragColor = undefined_symbol; }\n");
        broken.close();

        GLDrawerExtension_V1 partial;
        // Two separate warnings have to name the undefined symbol, so the pattern is registered
        // twice.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("undefined_symbol")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("undefined_symbol")));
        QTest::ignoreMessage(QtWarningMsg, "Single color triangle shader loading fail...");
        QTest::ignoreMessage(QtWarningMsg, "GLDrawerExtension_V1 initialize fail....");
        // One program that does not compile is enough to leave the whole set uninitialised,
        // although the other sources are intact.
        QVERIFY(!partial.initializeShaderProgram_Extension(dir.path() + QLatin1Char('/'), gl));
        QVERIFY(!partial.initialized);
    }

    void lighting_data()
    {
        // The values streamed into a row must have exactly the column's type, hence the f suffix
        // and the float cast in the rows below.
        QTest::addColumn<QVector3D>("normal");
        QTest::addColumn<float>("diffuse");
        const QVector3D l1 = QVector3D(1, 1, 1).normalized();
        const QVector3D l2 = QVector3D(-2, 1.5f, 0.5f).normalized();
        const QVector3D l3 = QVector3D(0, -1, 0.5f).normalized();
        // Facing light 1 alone: 1 + 0 - 0.258, not 1.
        QTest::newRow("towards light 1") << l1 << 0.742f;
        // Facing away from all three: the floor, never black.
        QTest::newRow("away from all") << -(l1 + l2 + l3).normalized() << 0.5f;
        const QVector3D n(0, 0, 1);
        // The three terms are 0.577, 0.196 and 0.447, together 1.221. A sum above 1 must reach the
        // colour uncapped: red 0.6 becomes 0.732, or 187, where a cap at 1 would give 153.
        QTest::newRow("towards viewer")
            << n << float(QVector3D::dotProduct(n, l1) + QVector3D::dotProduct(n, l2) + QVector3D::dotProduct(n, l3));
    }

    void lighting()
    {
        QFETCH(QVector3D, normal);
        QFETCH(float, diffuse);
        clear();
        drawLitQuad(normal, QVector3D(0.6f, 0.4f, 0.2f));
        // For the row towards light 1, the colour 0.6, 0.4, 0.2 times 0.742 gives 114, 76 and 38.
        // The quad fills the frame, so the choice of pixel does not matter.
        pixelprobe::near(pixel(10, 10), channel(0.6f * diffuse), channel(0.4f * diffuse), channel(0.2f * diffuse));
    }

    void vertexColourAndPointPrograms()
    {
        const QVector3D l1 = QVector3D(1, 1, 1).normalized();
        QVector<float> pos = quad(-1, -1, 1, 1);
        QVector<float> nor = repeat({l1.x(), l1.y(), l1.z()}, 6);
        QVector<float> col = repeat({1.0f, 0.5f, 0.0f}, 6);
        QOpenGLBuffer vbo, nbo, cbo;
        set->createVBOData(vbo, pos);
        set->createVBOData(nbo, nor);
        set->createVBOData(cbo, col);

        clear();
        set->drawTriangle_VertexColor(identity, identity, identity, vbo, nbo, cbo, {2}, false);
        pixelprobe::near(pixel(5, 5), channel(0.742f), channel(0.5f * 0.742f), 0);

        clear();
        set->drawTriangle_VertexColor_NoLight(identity, identity, identity, vbo, cbo, {2});
        pixelprobe::near(pixel(5, 5), 255, 128, 0);

        // One point at the centre, 3 pixels wide; the rest stays background.
        QVector<float> point = {0.0f, 0.0f, 0.0f};
        QVector<float> pointColour = {0.0f, 1.0f, 0.0f};
        QOpenGLBuffer pbo, pcbo;
        set->createVBOData(pbo, point);
        set->createVBOData(pcbo, pointColour);
        clear();
        // The last argument counts points, not triangles.
        set->drawPointCloud_Color(identity, identity, identity, pbo, pcbo, 1);
        const QImage frame = offscreen.grab();
        int lit = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                lit += QColor(frame.pixel(x, y)) == QColor(0, 255, 0);
        // A point 3 pixels wide covers a 3 x 3 block. The comparison is exact, so a blended or
        // smoothed edge pixel would not be counted.
        QCOMPARE(lit, 9);

        QVector3D grey(0.85f, 0.85f, 0.8f);
        clear();
        set->drawPointCloud_SingleColor(identity, identity, identity, pbo, grey, 1);
        // The frame has an even size, so its centre falls on a pixel corner. The middle of the 3 x
        // 3 block is then column 32 and, with rows counted from the top, row 31.
        pixelprobe::near(pixel(Size / 2, Size / 2 - 1), 217, 217, 204);

        for (QOpenGLBuffer *b : {&vbo, &nbo, &cbo, &pbo, &pcbo})
            b->destroy();
    }

    void rangesDrawConsecutiveRunsWithTheirTextures()
    {
        // Left half is the first run (2 triangles), right half the second.
        QVector<float> pos = quad(-1, -1, 0, 1) + quad(0, -1, 1, 1);
        QVector<float> nor = repeat({0, 0, 1}, 12);
        QVector<float> uv = repeat({0.5f, 0.5f}, 12);
        QOpenGLBuffer vbo, nbo, tbo;
        set->createVBOData(vbo, pos);
        set->createVBOData(nbo, nor);
        set->createVBOData(tbo, uv);

        // Each image is one flat colour, so neither filtering nor the exact texture coordinate can
        // change the sampled texel.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(QColor(200, 0, 0));
        QImage blue(4, 4, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 200));
        QOpenGLTexture texRed(red), texBlue(blue);
        QList<unsigned int> ids = {texRed.textureId(), texBlue.textureId()};

        QList<int> ranges;
        clear();
        // With no runs, nothing may be drawn, even though the buffers hold 12 vertices and two
        // textures are given.
        set->drawTriangle_Texture_NoLight(identity, identity, identity, vbo, tbo, ranges, ids);
        pixelprobe::near(pixel(10, 32), 0, 0, 0);

        ranges = {2, 2};
        clear();
        // Run i takes texture i and starts where the previous run ended: the second begins at
        // vertex 2 x 3 = 6, the first corner of the right half.
        set->drawTriangle_Texture_NoLight(identity, identity, identity, vbo, tbo, ranges, ids);
        pixelprobe::near(pixel(10, 32), 200, 0, 0);
        pixelprobe::near(pixel(54, 32), 0, 0, 200);

        // Lit texture at the viewer-facing normal: texel x diffuse x 0.9.
        const QVector3D n(0, 0, 1);
        const QVector3D l1 = QVector3D(1, 1, 1).normalized();
        const QVector3D l2 = QVector3D(-2, 1.5f, 0.5f).normalized();
        const QVector3D l3 = QVector3D(0, -1, 0.5f).normalized();
        const float d = QVector3D::dotProduct(n, l1 + l2 + l3);
        clear();
        set->drawTriangle_Texture(identity, identity, identity, vbo, nbo, tbo, ranges, ids, false);
        // The diffuse factor is 1.221 here, so 200 x 1.221 x 0.9 comes to about 220, brighter than
        // the texel itself.
        pixelprobe::near(pixel(10, 32), channel(200.0f / 255.0f * d * 0.9f), 0, 0);
        pixelprobe::near(pixel(54, 32), 0, 0, channel(200.0f / 255.0f * d * 0.9f));

        // A single run of the first two triangles leaves the right half empty.
        ranges = {2};
        clear();
        // The texture list still has two entries. The number of runs decides what is drawn, and
        // the spare texture is left alone.
        set->drawTriangle_Texture(identity, identity, identity, vbo, nbo, tbo, ranges, ids, false);
        pixelprobe::near(pixel(54, 32), 0, 0, 0);

        for (QOpenGLBuffer *b : {&vbo, &nbo, &tbo})
            b->destroy();
    }

    void transparentRunBlendsAtThirtyPercent()
    {
        const QVector3D l1 = QVector3D(1, 1, 1).normalized();
        clear(0.5f);
        // Counter-clockwise quad: front facing, survives the back-face culling.
        drawLitQuad(l1, QVector3D(1, 1, 1));
        QVector<float> pos = quad(-1, -1, 1, 1);
        QVector<float> nor = repeat({l1.x(), l1.y(), l1.z()}, 6);
        QOpenGLBuffer vbo, nbo;
        set->createVBOData(vbo, pos);
        set->createVBOData(nbo, nor);
        QVector3D red(1, 0, 0);

        // Wipes the opaque quad drawn above, so that the translucent one blends with plain grey
        // 0.5.
        clear(0.5f);
        set->drawTriangle_SingleColor(identity, identity, identity, vbo, nbo, red, {2}, true);
        // Red is 0.3 x 0.742 + 0.7 x 0.5 = 0.573, or 146. Green and blue get nothing from the red
        // run and keep 0.7 x 0.5 = 0.35, or 89.
        const float r = 0.3f * 0.742f + 0.7f * 0.5f;
        pixelprobe::near(pixel(20, 20), channel(r), channel(0.35f), channel(0.35f));
        // The run restores the state it changed: blending is off again.
        QVERIFY(!gl->glIsEnabled(GL_BLEND));
        QVERIFY(!gl->glIsEnabled(GL_CULL_FACE));

        // Seen from behind (clockwise), the translucent run is culled.
        QVector<float> back = {-1, -1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0, -1, 1, 0, 1, 1, 0};
        // Only the corner order changes; the normals stay in their buffer, so the winding alone
        // can make the quad vanish.
        set->createVBOData(vbo, back);
        clear(0.5f);
        set->drawTriangle_SingleColor(identity, identity, identity, vbo, nbo, red, {2}, true);
        pixelprobe::near(pixel(20, 20), 128, 128, 128);
        vbo.destroy();
        nbo.destroy();
    }

    void missingBufferDrawsNothing()
    {
        QVector<float> pos = quad(-1, -1, 1, 1);
        QOpenGLBuffer vbo, neverCreated;
        set->createVBOData(vbo, pos);
        QVector3D white(1, 1, 1);
        clear(0.25f);
        // The buffer object exists but create() was never called on it. The draw has to notice
        // this and give up as a whole, not go on with an attribute that has no data.
        QTest::ignoreMessage(QtWarningMsg, "GLDrawerExtension_V1: no buffer for a_Normal");
        set->drawTriangle_SingleColor(identity, identity, identity, vbo, neverCreated, white, {2}, false);
        pixelprobe::near(pixel(Size / 2, Size / 2), 64, 64, 64);
        vbo.destroy();
    }

    void createVboReplacesBuffer()
    {
        QOpenGLBuffer vbo;
        QVector<float> first = {1, 2, 3};
        set->createVBOData(vbo, first);
        // size() asks GL about the bound buffer, so each check binds first. Three floats make 12
        // bytes.
        QVERIFY(vbo.bind());
        QCOMPARE(vbo.size(), 12);
        QVector<float> second = {1, 2, 3, 4, 5, 6};
        set->createVBOData(vbo, second);
        QVERIFY(vbo.bind());
        QCOMPARE(vbo.size(), 24);
        QVector<float> empty;
        // An empty array still leaves a valid buffer that can be bound, with size 0, and none of
        // the earlier 24 bytes remain.
        set->createVBOData(vbo, empty);
        QVERIFY(vbo.bind());
        QCOMPARE(vbo.size(), 0);
        vbo.release();
        vbo.destroy();
    }

    void normalMatrixIsInverseTranspose()
    {
        QMatrix4x4 m;
        // The uneven scale is what gives the test its force: for a pure rotation the inverse
        // transpose equals the matrix itself, and returning the input unchanged would pass.
        m.scale(2, 4, 8);
        m.rotate(30, 0, 1, 0);
        QMatrix4x4 expected = m.inverted().transposed();
        QCOMPARE(set->_generateNormalMatrix(m), expected);
    }
};

QTEST_MAIN(TestShaderSet)
#include "tst_gui_shaderset.moc"
