// The drawer's share of the plane cut: the cutting plane of the screen
// line, the translucent preview of the part a cut would remove, the screen
// cut line and the loops of cut edges, and forgetting all of it.
#include "view/drawgl.h"

#include "app/logging.h"
#include "mesh/mesh.h"
#include "view/cutplane.h"
#include "view/gldrawerextension_v1.h"

#include <QOpenGLFunctions_2_1>

// Takes the camera and control matrices as they stand at the call, so it has to run while the view
// still looks as it did when the line was drawn. The result is in model coordinates and stays with
// the drawer for draw_bsDraw().
void DrawGL::new_boundSurface(Mesh &mesh, int width, int height, BoundSurface &surface)
{
    if (cutLinePoints.size() < 2)
        return;
    // Each pair of neighbouring points overwrites the plane of the pair before: with three points
    // the pair (0, 1) is computed first and (1, 2) is what remains.
    for (int i = 0; i + 1 < cutLinePoints.size(); ++i)
        surface = cutPlaneFromScreenLine(cutLinePoints.at(i), cutLinePoints.at(i + 1), width, height, camera,
                                         controlSet.matGlobal, mesh.modelCenter);
    cutSurface = surface;
}

// Makes no GL call, so it needs no current context. The preview buffers keep their old contents.
void DrawGL::deselect()
{
    qCDebug(lcView) << "gl.deselect.";
    showCutPreview = false;
    lineFinished = false;
    // With this flag down drawSurfaces() goes back to drawRanges, so the whole uploaded model
    // shows again in the next frame.
    previewKeptShown = false;
    cutLinePoints.clear();
    cutEdgeLoops.clear();
    previewCorners.clear();
    cutSurface = BoundSurface{};
}

// Rebuilds both preview arrays from previewCorners, three corners to a triangle, and uploads them.
// An empty preview uploads empty arrays and gives a range of 0.
void DrawGL::trans_bindBuffer()
{
    previewVertexData.clear();
    previewNormalData.clear();
    const int count = previewCorners.size();
    previewVertexData.reserve(3 * count);
    for (const MyVector3D &p : qAsConst(previewCorners))
        previewVertexData << float(p.x) << float(p.y) << float(p.z);
    if (count > 2) {
        previewNormalData.reserve(3 * count);
        // One normal is computed per triangle from its two edges at q0 and repeated for the three
        // corners, which gives flat shading and keeps normals in step with positions.
        for (int t = 0; t < count / 3; ++t) {
            const MyVector3D &q0 = previewCorners.at(3 * t);
            const MyVector3D n = MyVector3D::normal(previewCorners.at(3 * t + 1) - q0,
                                                    previewCorners.at(3 * t + 2) - q0);
            for (int k = 0; k < 3; ++k)
                previewNormalData << float(n.x) << float(n.y) << float(n.z);
        }
    }
    if (drawerExtend) {
        drawerExtend->createVBOData(vboPreviewVertex, previewVertexData);
        drawerExtend->createVBOData(vboPreviewNormal, previewNormalData);
    }
    // Whole triangles only: 7 corners give 7 positions, 6 normals and a range of 2, so the corner
    // without a normal is not drawn.
    previewRanges = {count / 3};
}

// Draws the line straight from the view's pixel coordinates, independent of the camera.
void DrawGL::draw_selection_2D()
{
    if (!legacy)
        return;
    legacy->glPushMatrix();
    legacy->glMatrixMode(GL_PROJECTION);
    legacy->glLoadIdentity();
    // Bottom is viewHeight and top is 0, so y grows downwards as in the widget: (0, 0) is the top
    // left corner and (viewWidth, viewHeight) the bottom right.
    legacy->glOrtho(0, viewWidth, viewHeight, 0, 0, -1000);
    legacy->glMatrixMode(GL_MODELVIEW);
    legacy->glLoadIdentity();
    // A finished line is yellow and thicker; one still being drawn is thin and brown.
    if (lineFinished) {
        legacy->glColor3f(1.0f, 1.0f, 0.0f);
        legacy->glLineWidth(2.0f);
    } else {
        legacy->glColor3f(0.5f, 0.2f, 0.0f);
        legacy->glLineWidth(1.0f);
    }
    // The loop joins the last point back to the first. With two points that retraces the same
    // segment; with three or more it closes the outline.
    legacy->glBegin(GL_LINE_LOOP);
    for (const QVector2D &p : qAsConst(cutLinePoints))
        legacy->glVertex2f(p.x(), p.y());
    legacy->glEnd();
    legacy->glPopMatrix();
}

void DrawGL::draw_selection_cutEdges(QMatrix4x4 mvp)
{
    if (cutEdgeLoops.isEmpty() || !legacy)
        return;
    legacy->glPushMatrix();
    legacy->glMatrixMode(GL_PROJECTION);
    legacy->glLoadIdentity();
    legacy->glMatrixMode(GL_MODELVIEW);
    legacy->glEnable(GL_LIGHTING);
    // Under lighting glColor has no effect unless it feeds the material, and the gradient below
    // depends on it.
    legacy->glEnable(GL_COLOR_MATERIAL);
    legacy->glDisable(GL_LIGHT0);
    legacy->glEnable(GL_LIGHT1);
    legacy->glDisable(GL_TEXTURE_2D);
    legacy->glLoadIdentity();
    // Projection stays at identity, so mvp must carry the whole path from model to clip space.
    // constData() is column-major, the order OpenGL expects.
    legacy->glMultMatrixf(mvp.constData());
    legacy->glLineWidth(3.0f);
    legacy->glColor3f(1.0f, 0.0f, 1.0f);
    for (const QVector<MyVector3D> &loop : qAsConst(cutEdgeLoops)) {
        // Red at the first point through green to blue at the last.
        const int n = loop.size();
        // h is where the colour turns green. For n = 5, h is 2: the points run (1, 0, 0), (0.5,
        // 0.5, 0), (0, 1, 0), (0, 2/3, 1/3), (0, 1/3, 2/3). A single point gives h = 0, which the
        // tests below turn into plain red instead of dividing by zero.
        const int h = n / 2;
        legacy->glBegin(GL_LINE_LOOP);
        for (int j = 0; j < n; ++j) {
            if (j <= h)
                legacy->glColor3f(h ? float(h - j) / h : 1.0f, h ? float(j) / h : 0.0f, 0.0f);
            else
                legacy->glColor3f(0.0f, float(n - j) / (n - h), float(j - h) / (n - h));
            const MyVector3D &p = loop.at(j);
            legacy->glVertex3d(p.x, p.y, p.z);
        }
        legacy->glEnd();
    }
    legacy->glEnable(GL_TEXTURE_2D);
    legacy->glPopMatrix();
}

// Reads previewCorners directly, so it shows the preview even when trans_bindBuffer() has not run.
// It uses the matrices already loaded.
void DrawGL::draw_selection_area()
{
    if (!legacy)
        return;
    legacy->glPushMatrix();
    legacy->glDisable(GL_TEXTURE_2D);
    legacy->glEnable(GL_BLEND);
    legacy->glBlendEquation(GL_FUNC_ADD);
    legacy->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Alpha 0.2 keeps four fifths of what lies behind: unlit over white, the result is (1, 0.8,
    // 0.8).
    legacy->glColor4f(1.0f, 0.0f, 0.0f, 0.2f);
    legacy->glBegin(GL_TRIANGLES);
    for (int i = 0; i + 2 < previewCorners.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const MyVector3D &p = previewCorners.at(i + k);
            legacy->glVertex3d(p.x, p.y, p.z);
        }
    }
    legacy->glEnd();
    legacy->glDisable(GL_BLEND);
    legacy->glPopMatrix();
}

// Waits for a finished line. The corners are in model coordinates and no matrix is set here, so
// the caller's must be loaded.
void DrawGL::draw_bsDraw()
{
    if (!lineFinished || !legacy)
        return;
    qCDebug(lcView) << "Start draw_bsDraw";
    legacy->glDisable(GL_TEXTURE_2D);
    legacy->glLineWidth(6.0f);
    const MyVector3D *corners[3] = {&cutSurface.p0, &cutSurface.p1, &cutSurface.p2};
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    legacy->glBegin(GL_LINES);
    for (int k = 0; k < 3; ++k) {
        const MyVector3D &a = *corners[k];
        // The modulo closes the triangle: p0 to p1 is red, p1 to p2 green, p2 to p0 blue.
        const MyVector3D &b = *corners[(k + 1) % 3];
        legacy->glColor3f(colours[k][0], colours[k][1], colours[k][2]);
        legacy->glVertex3d(a.x, a.y, a.z);
        legacy->glVertex3d(b.x, b.y, b.z);
    }
    legacy->glEnd();
    legacy->glEnable(GL_TEXTURE_2D);
    qCDebug(lcView) << "End draw_bsDraw";
}

void DrawGL::draw_oriPoint()
{
    if (!legacy)
        return;
    legacy->glPushMatrix();
    legacy->glEnable(GL_COLOR_MATERIAL);
    legacy->glDisable(GL_LIGHT0);
    legacy->glEnable(GL_LIGHT1);
    legacy->glDisable(GL_TEXTURE_2D);
    legacy->glPointSize(5.0f);
    legacy->glColor3f(1.0f, 0.0f, 0.0f);
    legacy->glBegin(GL_POINTS);
    legacy->glVertex3f(0.0f, 0.0f, 0.0f);
    legacy->glEnd();
    legacy->glEnable(GL_TEXTURE_2D);
    legacy->glPopMatrix();
}
