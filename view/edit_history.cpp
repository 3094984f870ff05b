#include "view/edit_history.h"

#include <QtGlobal>

void resetEditHistory(QList<QString> &names, QList<Color_Adjustments> &values, int &index)
{
    names = {QString()};
    values = {Color_Adjustments{50, 50, 50}};
    index = 0;
}

void pushEditStep(QList<QString> &names, QList<Color_Adjustments> &values, int &index,
                  const QString &name, const Color_Adjustments &adjustments)
{
    // A position outside the lists would leave them out of step; start over
    // from a sound state rather than index past the end.
    if (index < 0 || index >= names.size() || names.size() != values.size())
        resetEditHistory(names, values, index);
    while (names.size() > index + 1)
        names.removeLast();
    while (values.size() > index + 1)
        values.removeLast();
    names.append(name);
    values.append(adjustments);
    ++index;
    // The model's cut history keeps EditHistoryLimit states; beyond that the
    // oldest step becomes the new start, which undo does not pass.
    while (names.size() > EditHistoryLimit) {
        names.removeFirst();
        values.removeFirst();
        names.first().clear();
        --index;
    }
}

bool stepEditHistoryBack(int &index)
{
    if (index <= 0)
        return false;
    --index;
    return true;
}

bool stepEditHistoryForward(const QList<QString> &names, int &index)
{
    if (index >= names.size() - 1)
        return false;
    ++index;
    return true;
}
