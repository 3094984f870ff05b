#pragma once
// Shared behaviour of the frameless dialogs: no platform frame, modal, moved
// by dragging a title widget, and a one-pixel grey outline painted along the
// dialog's own edge. Each dialog keeps its own drag offset and forwards its
// event filter and paint handler here.
#include <QPoint>

class QDialog;
class QEvent;
class QWidget;

namespace frameless {

// Splash-type window flags, modality, and the dialog as filter of its handle.
void setUp(QDialog *dialog, QWidget *handle);

// Drag by the handle. A left press records the pointer's offset from the
// frame's corner, a move with the left button held follows the pointer while
// both offset components are non-zero, and any release clears the horizontal
// component, which ends the drag. Returns true for press, move and release
// (the handle never sees them) and false for every other event.
bool filterHandleEvent(QWidget *dialog, QPoint &dragOffset, QEvent *event);

// The grey outline on the dialog's outermost pixels; nothing else is painted.
void paintOutline(QWidget *dialog);

}
