#pragma once
// The model page's edit history: parallel lists of step names ("slice",
// "palette") and the palette values that belong to each step, with a current
// position. Kept as free functions over the main window's three fields so
// that the rules can be tested without a window.
#include "view/color_adjustments.h"

#include <QList>
#include <QString>

// Start state: one empty step name with neutral palette values, position 0.
void resetEditHistory(QList<QString> &names, QList<Color_Adjustments> &values, int &index);

// States the history holds at most, the start included; the mesh's cut
// history holds as many.
constexpr int EditHistoryLimit = 100;

// Drops every step behind the current position, appends the new step right
// behind it and moves the position onto it. Past EditHistoryLimit entries
// the oldest step becomes the start (its name cleared, its colours kept).
void pushEditStep(QList<QString> &names, QList<Color_Adjustments> &values, int &index,
                  const QString &name, const Color_Adjustments &adjustments);

// Moves one step back; false (and no change) at the first entry.
bool stepEditHistoryBack(int &index);

// Moves one step forward; false (and no change) at the last entry.
bool stepEditHistoryForward(const QList<QString> &names, int &index);

inline bool canUndoEdit(int index) { return index > 0; }
inline bool canRedoEdit(const QList<QString> &names, int index) { return index < names.size() - 1; }
