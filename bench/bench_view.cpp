// Frame time and cut interaction of the 3D view on a scan-sized model. Loads
// a model file into a ViewWidget through its mesh I/O thread and reports the
// load, the GPU upload of the model, the time to draw one frame, in textured
// and single-colour mode, while the model turns, and the slice tool driven
// by mouse events: a line update while dragging, the preview after the
// release, a flip, and the commit, undo and redo with their uploads. A load
// over the shown model is watched until the new model's first frame is
// drawn, and the GUI thread's longest turn away from its events reported
// twice: as a whole, and without the frames drawn in it, which are the
// renderer's (timed on their own above) and not the load's.
//
// The first load also gives the first frame: from the load's request to the
// model's first frame finished on the screen, and the process's peak memory
// then. With --first-frame the program ends there (for comparison with
// another viewer's whole run on the same file); otherwise the peak memory of
// the whole run is reported at its end too. With --first-import the model
// is instead the session's first import, into a view hidden in its window
// until the load ends, as the model page makes it: the load and the first
// frame are watched for the GUI thread's longest turn, and the program ends.
//
// Needs a display with OpenGL; for Mesa's software renderer run it as
//   LIBGL_ALWAYS_SOFTWARE=1 build/bin/bench_view [--first-frame | --first-import] model.ply [width height]
// A 300k-face textured model comes from build/bin/bench_mesh_io <folder>
// (it leaves <folder>/model_color.ply and its texture).
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/procmemory.h"
#include "formats/largelist.h"
#include "view/palette_recolour.h"
#include "view/viewwidget.h"

namespace {

// The view, with the time its repaints (drawing and putting the frame on the
// screen) took since it was last asked.
class FrameTimedView : public ViewWidget
{
public:
    double takeRepaintMs()
    {
        const double ms = m_repaintMs;
        m_repaintMs = 0;
        return ms;
    }
    // Frames painted with the model (not while a load runs) so far.
    int modelFrames() const { return m_modelFrames; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::UpdateRequest && e->type() != QEvent::Paint)
            return ViewWidget::event(e);
        QElapsedTimer t;
        t.start();
        const bool loading = isLoading();
        // An update request paints inside it: the frame is timed once.
        ++m_depth;
        const bool done = ViewWidget::event(e);
        --m_depth;
        // A top-level view paints inside its update request; one within a
        // window is painted by the window's.
        const bool frame = isWindow() ? e->type() == QEvent::UpdateRequest : m_depth == 0;
        if (!loading && frame && mesh() && !mesh()->currentIndices.isEmpty()) {
            // The frame is on the screen once the GL work is done.
            makeCurrent();
            context()->functions()->glFinish();
            doneCurrent();
            ++m_modelFrames;
        }
        if (m_depth == 0)
            m_repaintMs += t.nsecsElapsed() / 1e6;
        return done;
    }

private:
    int m_depth = 0;
    double m_repaintMs = 0;
    int m_modelFrames = 0;
};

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

void send(ViewWidget &view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &e);
}

// Work queued on the GL context is done before the clock stops.
double finishedMs(ViewWidget &view, const QElapsedTimer &t)
{
    view.makeCurrent();
    view.context()->functions()->glFinish();
    view.doneCurrent();
    return t.nsecsElapsed() / 1e6;
}

double frameMs(ViewWidget &view)
{
    QElapsedTimer t;
    t.start();
    view.makeCurrent();
    view.drawGL.draw_mesh(*view.mesh(), view.flag_showCutLine);
    view.context()->functions()->glFinish();
    view.doneCurrent();
    return t.nsecsElapsed() / 1e6;
}

// The slice tool as the user drives it: drags across the model, each
// previewed, flipped and dropped by the next drag; then a commit, undo and
// redo. Times are from the event to the GL work done.
void timeSliceTool(ViewWidget &view, int repeats)
{
    std::vector<double> moves, previews, previewFrames, flips, commits, undos, redos;
    view.modeSwitch(true);
    const QPoint centre(view.width() / 2, view.height() / 2);
    for (int r = 0; r < repeats; ++r) {
        const QPoint from = centre + QPoint(0, (r % 5 - 2) * 20);
        send(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 10; ++step) {
            QElapsedTimer t;
            t.start();
            send(view, QEvent::MouseMove, from + QPoint(8 * step, step), Qt::NoButton, Qt::LeftButton);
            moves.push_back(finishedMs(view, t));
        }
        QElapsedTimer t;
        t.start();
        send(view, QEvent::MouseButtonRelease, from + QPoint(80, 10), Qt::LeftButton, Qt::NoButton);
        previews.push_back(finishedMs(view, t));
        previewFrames.push_back(previews.back() + frameMs(view));
        t.restart();
        view.planeCutInvert();
        flips.push_back(finishedMs(view, t));
    }
    for (int r = 0; r < repeats; ++r) {
        send(view, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        send(view, QEvent::MouseMove, centre + QPoint(60, 5 * r), Qt::NoButton, Qt::LeftButton);
        send(view, QEvent::MouseButtonRelease, centre + QPoint(60, 5 * r), Qt::LeftButton, Qt::NoButton);
        if (!view.hasCutPreview())
            continue;
        QElapsedTimer t;
        t.start();
        view.planeCut();
        commits.push_back(finishedMs(view, t));
        t.restart();
        view.undo();
        undos.push_back(finishedMs(view, t));
        t.restart();
        view.redo();
        redos.push_back(finishedMs(view, t));
        view.undo();
    }
    view.modeSwitch(false);
    print("slice drag, line update", stats(moves));
    print("preview after release (goal 150)", stats(previews));
    print("preview with its frame", stats(previewFrames));
    print("flip", stats(flips));
    if (!commits.empty()) {
        print("commit with upload (goal 400)", stats(commits));
        print("undo with upload", stats(undos));
        print("redo with upload", stats(redos));
    }
}

}

// The GUI thread's longest turns away from its events while a load is
// watched: as a whole, and without the view's frames drawn in them.
class TurnWatch
{
public:
    explicit TurnWatch(FrameTimedView &view) : m_view(view)
    {
        m_ticker.setInterval(5);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
        m_view.takeRepaintMs();
        m_sinceTick.start();
        m_ticker.start();
    }
    void tick()
    {
        const double gap = m_sinceTick.nsecsElapsed() / 1e6;
        const double frames = m_view.takeRepaintMs();
        if (gap > longestStall) {
            longestStall = gap;
            longestStallFrames = frames;
        }
        longestWork = qMax(longestWork, gap - frames);
        m_sinceTick.restart();
    }
    void print() const
    {
        std::printf("%-34s %8.1f ms   (of it %.1f ms frames); without frames %8.1f ms (goal 100)\n",
                    "  longest GUI-thread turn", longestStall, longestStallFrames, longestWork);
    }

    double longestStall = 0;
    double longestWork = 0;
    double longestStallFrames = 0;

private:
    FrameTimedView &m_view;
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
};

// The first import of a session, as the model page makes it: the view sits
// hidden in a shown window and is brought up once the load has ended.
// Watched from the request until the model's first frame.
int firstImport(QApplication &app, const QFileInfo &model, int width, int height)
{
    QWidget window;
    window.resize(width, height);
    auto *view = new FrameTimedView;
    view->setParent(&window);
    view->resize(width, height);
    view->hide();
    window.show();
    QElapsedTimer wait;
    wait.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && wait.elapsed() < 10000)
        app.processEvents(QEventLoop::AllEvents, 50);

    bool finished = false;
    int failure = -1;
    QObject::connect(view, &ViewWidget::signal_loadMesh_finished, [&] {
        finished = true;
        view->show();
        view->raise();
    });
    QObject::connect(view, &ViewWidget::signal_loadMesh_failed, [&](int code) { failure = code; });
    QElapsedTimer load;
    load.start();
    TurnWatch watch(*view);
    view->slot_loadMesh(model);
    watch.tick();
    while (!finished && failure < 0)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    if (failure >= 0) {
        std::fprintf(stderr, "load failed with code %d: %s\n", failure, qPrintable(view->mesh()->lastError()));
        return 1;
    }
    const double loadEnd = load.nsecsElapsed() / 1e6;
    while (view->modelFrames() == 0 && load.elapsed() < 600000)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    watch.tick();
    if (view->modelFrames() == 0) {
        std::fprintf(stderr, "the model was not drawn\n");
        return 1;
    }
    std::printf("model: %d triangles, view %dx%d in a window, hidden until the load ends\n",
                view->mesh()->currentIndices.size() / 3, width, height);
    std::printf("%-34s %8.1f ms   its first frame at %8.1f ms\n", "first import", loadEnd, load.nsecsElapsed() / 1e6);
    watch.print();
    return 0;
}

int main(int argc, char **argv)
{
    // As the application does at its start.
    largelist::tuneAllocator();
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

    QStringList args = app.arguments().mid(1);
    const bool firstFrameOnly = args.removeAll(QStringLiteral("--first-frame")) > 0;
    const bool firstImportOnly = args.removeAll(QStringLiteral("--first-import")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_view [--first-frame | --first-import] model.ply|obj|stl [width height]\n");
        return 2;
    }
    const QFileInfo model(args.at(0));
    const int width = args.size() > 2 ? args.at(1).toInt() : 1280;
    const int height = args.size() > 2 ? args.at(2).toInt() : 720;
    if (firstImportOnly)
        return firstImport(app, model, width, height);

    FrameTimedView view;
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
    const double loaded = load.nsecsElapsed() / 1e6;
    view.update();
    while (view.modelFrames() == 0)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%-34s %8.1f ms   peak memory %.0f MiB\n", "first frame (from the load's request)",
                load.nsecsElapsed() / 1e6, statusKb("VmHWM") / 1024.0);
    if (firstFrameOnly)
        return 0;
    std::printf("model: %d triangles, %s, texture %dx%d, view %dx%d\n", view.mesh()->currentIndices.size() / 3,
                view.mesh()->colorUsing ? "vertex colours" : (view.mesh()->textureUsing ? "textured" : "plain"),
                view.mesh()->textureImage.width(), view.mesh()->textureImage.height(), width, height);
    std::printf("%-34s %8.1f ms\n", "load (read, normalise, upload)", loaded);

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
        double levelsUpload = 0;
        if (view.mesh()->textureUsing) {
            // What a load leaves to the GUI thread: the chain laid out in the
            // mesh thread, only uploaded here.
            const QVector<QImage> levels = textureLevels(view.mesh()->textureImage);
            t.restart();
            view.drawGL.init_texture(view.mesh()->textureImage, levels);
            view.context()->functions()->glFinish();
            levelsUpload = t.nsecsElapsed() / 1e6;
        }
        t.restart();
        view.drawGL.drawerExtend_bindBuffer(*view.mesh());
        view.context()->functions()->glFinish();
        const double buffers = t.nsecsElapsed() / 1e6;
        view.doneCurrent();
        std::printf("%-34s %8.1f ms\n", "shader set build", shaders);
        std::printf("%-34s %8.1f ms\n", "texture laid out and uploaded", texture);
        std::printf("%-34s %8.1f ms\n", "texture upload of a laid-out chain", levelsUpload);
        std::printf("%-34s %8.1f ms\n", "model flatten and upload", buffers);
    }

    const int frames = 20;
    timeFrames(view, 2);
    view.drawGL.setFlagGl(3);
    print("frame, texture or colours", timeFrames(view, frames));
    view.drawGL.setFlagGl(4);
    print("frame, single colour", timeFrames(view, frames));

    // The same file loaded over the shown model, as an import over a loaded
    // one, watched from the request until the new model's first frame is
    // drawn: the GUI thread's longest turn away from its events (a click
    // waits that long), as a whole and without the frames drawn in it,
    // which are the renderer's (timed above) and not the load's.
    {
        finished = false;
        const int framesBefore = view.modelFrames();
        QElapsedTimer reload;
        reload.start();
        TurnWatch watch(view);
        view.slot_loadMesh(model);
        watch.tick();
        while (!finished && failure < 0)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        const double loadEnd = reload.nsecsElapsed() / 1e6;
        // Frames are counted only once the load is over: the first one
        // counted is the new model's.
        while (view.modelFrames() == framesBefore && failure < 0 && reload.elapsed() < 600000)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        watch.tick();
        if (view.modelFrames() == framesBefore) {
            std::fprintf(stderr, "the reloaded model was not drawn\n");
            return 1;
        }
        std::printf("%-34s %8.1f ms   its first frame at %8.1f ms\n", "load over the loaded model", loadEnd,
                    reload.nsecsElapsed() / 1e6);
        watch.print();
    }

    // As a user would, the slice tool starts once the edited lists have been
    // given blocks of their own in the mesh thread after the first frame.
    {
        QElapsedTimer t;
        t.start();
        view.update();
        while (!view.mesh()->currentListsShared().isEmpty() && t.elapsed() < 60000)
            app.processEvents(QEventLoop::WaitForMoreEvents, 50);
        std::printf("%-34s %8.1f ms\n", "edited lists own their blocks", t.nsecsElapsed() / 1e6);
    }
    view.drawGL.setFlagGl(3);
    timeSliceTool(view, 8);
    // Over the whole run: the load over the shown model held both models.
    std::printf("%-34s %8.0f MiB\n", "peak memory of the whole run", statusKb("VmHWM") / 1024.0);
    return 0;
}
