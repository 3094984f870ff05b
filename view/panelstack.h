#pragma once
// The panels that float over the 3D view (slice, hint, palette, information)
// are plain widgets beside it; after they change, the view is lowered, the
// window is given time to settle (a pause: the caller returns at once), and
// the view and the shown panels are raised again in order, so no panel ends
// up under the GL surface.
#include <initializer_list>

class QWidget;

// Shows, enables and raises a panel.
void showPanel(QWidget *panel);
// Lowers, hides and disables a panel.
void hidePanel(QWidget *panel);
// Lowers the view and, 100 ms later, raises the view and each panel then
// shown, in the order given.
void restackOverView(QWidget *view, std::initializer_list<QWidget *> panels);
// The second half of restackOverView, for a caller that lowered the view
// itself before changing the panels.
void raiseAfterPause(QWidget *view, std::initializer_list<QWidget *> panels);
