#pragma once
// A GL 2.1 context current on an off-screen surface, drawing into a frame
// buffer object with a depth buffer, for tests that read pixels back.
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <memory>

struct OffscreenGL
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;

    bool create(int w, int h)
    {
        QSurfaceFormat format;
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        context.setFormat(format);
        if (!context.create())
            return false;
        surface.setFormat(context.format());
        surface.create();
        if (!context.makeCurrent(&surface))
            return false;
        QOpenGLFramebufferObjectFormat fboFormat;
        fboFormat.setAttachment(QOpenGLFramebufferObject::Depth);
        fbo.reset(new QOpenGLFramebufferObject(w, h, fboFormat));
        if (!fbo->bind())
            return false;
        context.functions()->glViewport(0, 0, w, h);
        return true;
    }

    QImage grab()
    {
        context.functions()->glFinish();
        return fbo->toImage();
    }

    void release()
    {
        fbo.reset();
        context.doneCurrent();
    }
};
