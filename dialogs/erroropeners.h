#pragma once
// How the main window raises its three error boxes; the window's openers
// hand their text and their box to these functions.
#include <QString>

class ErrorDialog;
class MiddleErrorDialog;
class BigErrorDialog;

// False for the three notices whose raiser must go on at once: the
// install-module prompt (the printer closes it), the missing calibration and
// the cancel notice. Exact, whole-text comparison with the message table.
bool errorBoxWaits(const QString &text);

// Sets the small box's text and buttons, then shows it (errorBoxWaits false)
// or runs it modally until it closes.
void openErrorBox(ErrorDialog *box, const QString &text);

// Sets the small box's text as one that asks to look for the printer again
// (OK and CANCEL), then runs it modally until it closes.
void openLookAgainBox(ErrorDialog *box, const QString &text);

// Sets the small box's text and shows it without waiting: a notice beside
// what the window shows, closed with its button.
void showErrorNotice(ErrorDialog *box, const QString &text);

// Sets the middle box's text and runs it modally until it closes.
void openMiddleErrorBox(MiddleErrorDialog *box, const QString &text);

// Sets the big box's text. The box then emits signalOpenBigErrorString(),
// which its owner connects (directly) to a slot calling runBigErrorBox(), so
// this returns only once the box has closed.
void openBigErrorBox(BigErrorDialog *box, const QString &text);
void runBigErrorBox(BigErrorDialog *box);
