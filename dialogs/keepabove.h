#pragma once
// Boxes and dialogs kept above the window they belong to. A top-level dialog
// made without a parent widget is a window of its own to the window manager,
// which may map it behind the main window; one transient for the main window
// stays above it (and goes and comes back with it) under any window manager.
class QWidget;

// Makes `box` transient for `owner`'s window each time it is shown, and
// gives a box of the plain window type the dialog type (keeping its other
// flags), since only dialog-like windows are told to the window manager as
// transient. Call it before the box is first shown. The box keeps its own
// parent, if any, and its own life time; a box whose owner has gone is shown
// on its own.
void keepAboveWindow(QWidget *box, QWidget *owner);
