#pragma once
// Labels and buttons that their forms place at fixed sizes take the room
// their texts need in the interface's language, measured in the font each
// is drawn with (its style sheet's included) once the texts are set. A text
// that fits leaves its widget where the form put it. Word-wrapped messages
// grow downwards through dialogs/messagefit.h instead.
#include <QList>

class QLabel;
class QWidget;

namespace textfit {

// What a grown push button keeps between its text and each of its edges.
constexpr int ButtonPadding = 8;

// The width the widget's text takes with the room its style keeps around
// it (a push button at least ButtonPadding on each side); a label without
// text needs nothing, another widget without text the width it has.
int neededWidth(QWidget *widget);

// A row of widgets side by side in one container, left to right, placed
// for the widths their texts need (textroom::spreadRow). Returns how much
// wider the container must be for the row to fit (0 when it does).
int fitRow(const QList<QWidget *> &row);

// Two columns of one-line labels, each row a name beside its value: the
// line between the columns moves for the widest name and value as a row of
// two would. Returns how much wider the container must be (0 when none).
int fitColumns(const QList<QLabel *> &names, const QList<QLabel *> &values);

// Every one-line label under `form` whose letters reach past its top or
// bottom (taller scripts, marks above capitals, descenders) grows to hold
// them about its middle, or downwards when its text stands at its top.
void fitLetters(QWidget *form);

// A word-wrapped label that `widget` now overlaps ends `gap` pixels before
// the widget, so that its lines wrap short of it.
void makeRoom(QLabel *label, const QWidget *widget, int gap);

}
