// The palette on scan-sized models: one step on a 4096 x 4096 texture and on
// 500k vertex colours, from the request to the recoloured model on the
// screen, and the longest time the GUI thread was kept from its events
// meanwhile (a 2 ms timer's largest gap). Also the plain per-pixel colour
// conversion in one thread, as the step was first written, for comparison,
// and a burst of ten steps of which only the last is shown.
//
// Needs a display with OpenGL; for 2 cores and Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 build/bin/bench_palette [steps]
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <opencv2/core.hpp>

#include "view/palette_recolour.h"
#include "view/viewwidget.h"

namespace {

constexpr int TextureSide = 4096;
constexpr int VertexColours = 500000;

QImage scanLikeTexture()
{
    QImage picture(TextureSide, TextureSide, QImage::Format_RGB32);
    for (int y = 0; y < TextureSide; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < TextureSide; ++x)
            row[x] = qRgb((x * 7 + y) & 255, (y * 3 + x / 5) & 255, (x ^ y) & 255);
    }
    return picture;
}

// A strip of triangles in the x-z plane facing the eye; `corners` entries in
// every per-corner list.
void fillStrip(Mesh &mesh, int corners, bool colours, bool uvs)
{
    mesh.clear();
    const int triangles = corners / 3;
    for (int t = 0; t < triangles; ++t) {
        const double x0 = -2.0 + 4.0 * t / triangles, x1 = -2.0 + 4.0 * (t + 1) / triangles;
        const MyVector3D c[3] = {{x0, 0, -2}, {x1, 0, -2}, {x0, 0, 2}};
        for (int k = 0; k < 3; ++k) {
            mesh.baseVertices.append(c[k]);
            mesh.baseNormals.append(MyVector3D{0, 1, 0});
            mesh.baseIndices.append(unsigned(mesh.baseIndices.size()));
            if (colours)
                mesh.baseColors.append(QVector4D(float(t % 255) / 255.0f, 0.6f, 0.3f, 1.0f));
            if (uvs)
                mesh.baseUVs.append(QVector2D(float(t) / triangles, k == 2 ? 1.0f : 0.0f));
        }
    }
    mesh.faceUsing = mesh.normalUsing = true;
    mesh.colorUsing = colours;
    mesh.textureUsing = uvs;
    mesh.modelScale = 1.0;
    mesh.currentVertices = mesh.baseVertices;
    mesh.currentNormals = mesh.baseNormals;
    mesh.currentColors = mesh.baseColors;
    mesh.currentUVs = mesh.baseUVs;
    mesh.currentIndices = mesh.baseIndices;
    mesh.update_bbox();
}

void upload(ViewWidget &view)
{
    view.makeCurrent();
    if (view.mesh()->textureUsing)
        view.drawGL.init_texture(view.mesh()->textureImage);
    view.drawGL.drawerExtend_bindBuffer(*view.mesh());
    view.doneCurrent();
}

struct Step {
    double shownMs;
    double longestBlockMs; // the palette's own work, the frame not counted
    double frameMs;        // the frame that shows it, as the view draws every frame
};

// Asks for the settings one after another as fast as a user could click,
// and waits for the last to be on the screen, a frame drawn.
Step timeSteps(QApplication &app, ViewWidget &view, const std::vector<Color_Adjustments> &settings)
{
    double longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    bool applied = false;
    const auto connection = QObject::connect(&view, &ViewWidget::signal_paletteApplied, [&] { applied = true; });
    QElapsedTimer t;
    t.start();
    sinceTick.start();
    ticker.start();
    for (const Color_Adjustments &a : settings) {
        QElapsedTimer own;
        own.start();
        view.applyPalette(a);
        longest = std::max(longest, own.nsecsElapsed() / 1e6);
        app.processEvents();
    }
    while (!applied || view.isRecolouring())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    const double blocked = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
    QElapsedTimer frame;
    frame.start();
    view.repaint();
    view.makeCurrent();
    view.context()->functions()->glFinish();
    view.doneCurrent();
    const double frameMs = frame.nsecsElapsed() / 1e6;
    const double shown = t.nsecsElapsed() / 1e6;
    app.processEvents();
    QObject::disconnect(connection);
    return {shown, blocked, frameMs};
}

void report(const char *what, std::vector<Step> steps)
{
    std::sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.shownMs < b.shownMs; });
    double worstBlock = 0, worstFrame = 0;
    for (const Step &s : steps) {
        worstBlock = std::max(worstBlock, s.longestBlockMs);
        worstFrame = std::max(worstFrame, s.frameMs);
    }
    std::printf("%-40s shown median %7.1f ms  worst %7.1f ms   GUI blocked at most %6.1f ms   frame %6.1f ms\n",
                what, steps[steps.size() / 2].shownMs, steps.back().shownMs, worstBlock, worstFrame);
}

// The step as first written: a colour conversion per pixel in one thread.
double plainTextureStepMs(const QImage &original, const Color_Adjustments &a)
{
    const PaletteFactors f = paletteFactors(a);
    QImage out(original.size(), QImage::Format_RGB32);
    QElapsedTimer t;
    t.start();
    for (int j = 0; j < original.height(); ++j) {
        for (int i = 0; i < original.width(); ++i) {
            const QColor c = original.pixelColor(i, j);
            QColor n;
            n.setHsv(qBound(0, c.hue(), 359), qBound(0, int(c.saturation() * f.saturation), 255),
                     qBound(0, int(c.value() * f.brightness), 255));
            const int r = qBound(0, int((n.red() - 127) * f.contrast + 127), 255);
            const int g = qBound(0, int((n.green() - 127) * f.contrast + 127), 255);
            const int b = qBound(0, int((n.blue() - 127) * f.contrast + 127), 255);
            out.setPixel(i, j, qRgb(r, g, b));
        }
    }
    return t.nsecsElapsed() / 1e6;
}

}

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    ViewWidget view;
    view.resize(1280, 720);
    view.show();
    QElapsedTimer wait;
    wait.start();
    while (!view.isValid() && wait.elapsed() < 10000)
        app.processEvents();
    if (!view.isValid()) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    view.makeCurrent();
    std::printf("GL: %s, %d threads for the recolouring\n",
                reinterpret_cast<const char *>(view.context()->functions()->glGetString(GL_RENDERER)),
                cv::getNumThreads());
    view.doneCurrent();

    const std::vector<Color_Adjustments> settings = {{60, 50, 50}, {60, 40, 50}, {60, 40, 80}, {45, 55, 20},
                                                     {50, 50, 50}, {70, 30, 90}};

    // Texture.
    const QImage texture = scanLikeTexture();
    fillStrip(*view.mesh(), 6000, false, true);
    view.mesh()->textureImage = texture;
    view.mesh()->textureImageOriginal = texture;
    upload(view);
    // The first step of a model also makes the second texture.
    const Step first = timeSteps(app, view, {settings.back()});
    std::printf("texture, first step: shown %.1f ms, GUI blocked at most %.1f ms\n", first.shownMs,
                first.longestBlockMs);
    std::vector<Step> single, burst;
    for (int r = 0; r < repeats; ++r) {
        single.push_back(timeSteps(app, view, {settings[r % settings.size()]}));
        std::vector<Color_Adjustments> ten;
        for (int k = 0; k < 10; ++k)
            ten.push_back({50 + k + r, 50, 50 - k});
        burst.push_back(timeSteps(app, view, ten));
    }
    std::printf("texture %dx%d\n", TextureSide, TextureSide);
    report("  one step", single);
    report("  ten steps at once, the last shown", burst);
    QElapsedTimer t;
    t.start();
    recolourTexture(texture, settings[0]);
    std::printf("  %-42s %7.1f ms\n", "recolouring alone", t.nsecsElapsed() / 1e6);
    std::printf("  %-42s %7.1f ms\n", "per-pixel colour conversion, one thread", plainTextureStepMs(texture, settings[0]));

    // Vertex colours.
    fillStrip(*view.mesh(), VertexColours - VertexColours % 3, true, false);
    upload(view);
    single.clear();
    burst.clear();
    for (int r = 0; r < repeats; ++r) {
        single.push_back(timeSteps(app, view, {settings[r % settings.size()]}));
        std::vector<Color_Adjustments> ten;
        for (int k = 0; k < 10; ++k)
            ten.push_back({50 + k + r, 50, 50 - k});
        burst.push_back(timeSteps(app, view, ten));
    }
    std::printf("vertex colours %d\n", view.mesh()->baseColors.size());
    report("  one step", single);
    report("  ten steps at once, the last shown", burst);
    t.restart();
    recolourVertexColours(view.mesh()->baseColors, settings[0]);
    std::printf("  %-42s %7.1f ms\n", "recolouring alone", t.nsecsElapsed() / 1e6);
    return 0;
}
