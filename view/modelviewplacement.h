#pragma once
// Where the model page puts the 3D view when a load or export ends, in window
// coordinates, from the sizes of the panels around it.
#include <QRect>

struct ModelViewFrame {
    int eqWidth = 0;        // the equaliser panel on the left
    int hintHeight = 0;     // the hint strip at the top
    int frameWidth = 0;     // the window's frame
    int frameHeight = 0;
    int buttonsHeight = 0;  // the button row at the bottom
    int statusHeight = 0;   // the status bar
};

// Corners (inclusive right and bottom edges) of the view. resizeStep widens
// the view by that many pixels: a placement that changes the size makes the
// GL surface resize, which a same-size placement would not.
QRect modelViewRect(const ModelViewFrame &frame, int resizeStep);

// The step after resizeStep: 0, 1, ..., 5, then 0 again.
int nextViewResizeStep(int resizeStep);
