#pragma once
// The 3D view over the pages, or out of the window's picture altogether. A
// window that shows an OpenGL widget is composed through OpenGL on every
// flush, the widget's own picture and all the rest: with the view merely
// lowered behind the camera page, each camera preview frame and each frame of
// a waiting animation recomposed the whole window, which a software renderer
// on a busy machine cannot keep up with. Put away, the view is hidden as well
// as lowered, and the window is flushed as a plain picture until the view is
// brought up again. A view that was never shown has made no OpenGL context;
// it makes it when it first comes up, and takes what was loaded before then.
class QWidget;

// Lowers and hides the view.
void putViewAway(QWidget *view);
// Shows the view and raises it over the pages.
void bringViewUp(QWidget *view);
