#pragma once
// Room for texts in forms placed by hand: where a row of widgets goes when
// the texts of the interface's language need more width than the form gave
// them. Arithmetic on rectangles only; dialogs/textfit.h measures the texts
// and moves the widgets.
#include <QRect>
#include <QVector>

namespace textroom {

// What a grown row still leaves between two of its widgets, and between
// itself and its container's edges (less only where the form left less).
constexpr int MinimumGap = 8;
constexpr int MinimumMargin = 8;

struct Row {
    QVector<QRect> rects;
    // How far the row still reaches past its container's right margin
    // (0 when it fits): the container must be as much wider.
    int overrun = 0;
};

// Places a row of widgets, left to right in a container `containerWidth`
// wide, whose texts need `needed` widths. A row whose texts fit keeps the
// form's places. Otherwise every widget takes at least its need, and the
// room comes, in turn, from the gaps between the widgets (the widest first,
// down to MinimumGap), from widgets wider than their texts (the widest
// first, down to their need) and from the margins beside the row (the wider
// first, down to MinimumMargin). Heights and tops stay as the form has them.
Row spreadRow(const QVector<QRect> &form, const QVector<int> &needed, int containerWidth);

}
