// Frame time of the 3D view on a scan-sized model. Loads a model file into a
// ViewWidget through its mesh I/O thread and reports the load, the GPU
// upload of the model (what every cut repeats), and the time to draw one
// frame, in textured and single-colour mode, while the model turns.
//
// Needs a display with OpenGL; for Mesa's software renderer run it as
//   LIBGL_ALWAYS_SOFTWARE=1 build/bin/bench_view model.ply [width height]
// A 300k-face textured model comes from build/bin/bench_mesh_io <folder>
// (it leaves <folder>/model_color.ply and its texture).
#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "view/viewwidget.h"

namespace {

struct Stats {
    double meanMs;
    double medianMs;
    double worstMs;
};

Stats stats(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    return {sum / ms.size(), ms[ms.size() / 2], ms.back()};
}

// Draws frames straight into the view's frame buffer, turning the model a
// little each time, and waits for each to finish.
Stats timeFrames(ViewWidget &view, int frames)
{
    std::vector<double> ms;
    view.makeCurrent();
    QOpenGLFunctions *gl = view.context()->functions();
    for (int i = 0; i < frames; ++i) {
        view.drawGL.controlSet.global_rotate(view.width(), view.height(), view.width() / 2, view.height() / 2,
                                             view.width() / 2 + 6, view.height() / 2);
        QElapsedTimer t;
        t.start();
        gl->glClearColor(view.bgColor[0], view.bgColor[1], view.bgColor[2], 1.0f);
        view.drawGL.draw_mesh(*view.mesh(), false);
        gl->glFinish();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    view.doneCurrent();
    return stats(ms);
}

void print(const char *what, const Stats &s)
{
    std::printf("%-34s mean %8.1f ms   median %8.1f ms   worst %8.1f ms\n", what, s.meanMs, s.medianMs, s.worstMs);
}

}

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });

    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_view model.ply|obj|stl [width height]\n");
        return 2;
    }
    const QFileInfo model(QString::fromLocal8Bit(argv[1]));
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 720;

    ViewWidget view;
    view.resize(width, height);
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
    std::printf("GL: %s / %s\n", reinterpret_cast<const char *>(view.context()->functions()->glGetString(GL_RENDERER)),
                reinterpret_cast<const char *>(view.context()->functions()->glGetString(GL_VERSION)));
    view.doneCurrent();

    bool finished = false;
    int failure = -1;
    QObject::connect(&view, &ViewWidget::signal_loadMesh_finished, [&] { finished = true; });
    QObject::connect(&view, &ViewWidget::signal_loadMesh_failed, [&](int code) { failure = code; });
    QElapsedTimer load;
    load.start();
    view.slot_loadMesh(model);
    while (!finished && failure < 0)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    if (failure >= 0) {
        std::fprintf(stderr, "load failed with code %d: %s\n", failure, qPrintable(view.mesh()->lastError()));
        return 1;
    }
    std::printf("model: %d triangles, %s, texture %dx%d, view %dx%d\n", view.mesh()->currentIndices.size() / 3,
                view.mesh()->colorUsing ? "vertex colours" : (view.mesh()->textureUsing ? "textured" : "plain"),
                view.mesh()->textureImage.width(), view.mesh()->textureImage.height(), width, height);
    std::printf("%-34s %8.1f ms\n", "load (read, normalise, upload)", load.nsecsElapsed() / 1e6);

    // The GL part of a completed load: shaders, texture, buffers.
    {
        view.makeCurrent();
        // The view built its shader set at its first show; drop it to time a build.
        view.drawGL.releaseGL();
        QElapsedTimer t;
        t.start();
        view.drawGL.init();
        view.drawGL.init_GL(width, height);
        const double shaders = t.nsecsElapsed() / 1e6;
        t.restart();
        if (view.mesh()->textureUsing)
            view.drawGL.init_texture(view.mesh()->textureImage);
        view.context()->functions()->glFinish();
        const double texture = t.nsecsElapsed() / 1e6;
        t.restart();
        view.drawGL.drawerExtend_bindBuffer(*view.mesh());
        view.context()->functions()->glFinish();
        const double buffers = t.nsecsElapsed() / 1e6;
        view.doneCurrent();
        std::printf("%-34s %8.1f ms\n", "shader set build", shaders);
        std::printf("%-34s %8.1f ms\n", "texture upload with mipmaps", texture);
        std::printf("%-34s %8.1f ms\n", "model flatten and upload", buffers);
    }

    const int frames = 20;
    timeFrames(view, 2);
    view.drawGL.setFlagGl(3);
    print("frame, texture or colours", timeFrames(view, frames));
    view.drawGL.setFlagGl(4);
    print("frame, single colour", timeFrames(view, frames));
    return 0;
}
