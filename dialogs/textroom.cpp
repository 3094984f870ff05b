#include "dialogs/textroom.h"

#include <algorithm>

namespace textroom {

namespace {

// Takes up to `amount` pixels from the sizes, one at a time from the
// largest that is still above its floor; returns what could not be taken.
int giveBack(QVector<int> &sizes, const QVector<int> &floors, int amount)
{
    while (amount > 0) {
        int largest = -1;
        for (int i = 0; i < sizes.size(); ++i)
            if (sizes[i] > floors[i] && (largest < 0 || sizes[i] > sizes[largest]))
                largest = i;
        if (largest < 0)
            break;
        --sizes[largest];
        --amount;
    }
    return amount;
}

}

Row spreadRow(const QVector<QRect> &form, const QVector<int> &needed, int containerWidth)
{
    Row row{form, 0};
    const int count = form.size();
    if (count == 0 || needed.size() != count)
        return row;

    QVector<int> widths(count);
    int excess = 0;
    for (int i = 0; i < count; ++i) {
        widths[i] = std::max(form[i].width(), needed[i]);
        excess += widths[i] - form[i].width();
    }
    if (excess == 0)
        return row;

    QVector<int> gaps;
    QVector<int> gapFloors;
    for (int i = 0; i + 1 < count; ++i) {
        const int gap = std::max(0, form[i + 1].left() - (form[i].right() + 1));
        gaps << gap;
        gapFloors << std::min(gap, MinimumGap);
    }
    excess = giveBack(gaps, gapFloors, excess);
    excess = giveBack(widths, needed, excess);

    const int left = form.first().left();
    const int right = form.last().right() + 1;
    QVector<int> margins{std::max(0, left), std::max(0, containerWidth - right)};
    const QVector<int> marginFloors{std::min(margins[0], MinimumMargin), std::min(margins[1], MinimumMargin)};
    const int leftBefore = margins[0];
    excess = giveBack(margins, marginFloors, excess);
    row.overrun = excess;

    // The row starts where its left margin now ends (further left by what
    // that margin gave) and overruns on the right by what nothing gave.
    int x = left - (leftBefore - margins[0]);
    for (int i = 0; i < count; ++i) {
        row.rects[i] = QRect(x, form[i].top(), widths[i], form[i].height());
        x += widths[i] + (i < gaps.size() ? gaps[i] : 0);
    }
    return row;
}

}
