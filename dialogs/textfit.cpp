/*
 * Measures the texts of placed widgets and moves or resizes the widgets to hold them. For widths,
 * fitRow() and fitColumns() gather the current rectangles and the results of neededWidth(), let
 * textroom::spreadRow() compute new places and apply them through place(). Heights are handled
 * apart, by fitLetters(). Each function starts from the geometry it finds, so texts and styles
 * must be set first, and makeRoom() is of use only after the neighbouring widget has been moved.
 */
#include "dialogs/textfit.h"

#include "dialogs/textroom.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace textfit {

namespace {

// setGeometry() is clamped to the widget's size limits, so these are loosened first, and only as
// far as needed: a label fixed at 80 that must be 100 wide keeps its minimum of 80 and gets a
// maximum of 100.
void place(QWidget *widget, const QRect &rect)
{
    if (widget->geometry() == rect)
        return;
    widget->setMinimumSize(widget->minimumSize().boundedTo(rect.size()));
    widget->setMaximumSize(widget->maximumSize().expandedTo(rect.size()));
    widget->setGeometry(rect);
}

int containerWidth(const QWidget *widget)
{
    const QWidget *container = widget->parentWidget();
    // Without a parent there is no edge to respect; half of INT_MAX acts as unlimited and leaves
    // headroom for sums.
    if (!container)
        return INT_MAX / 2;
    // A page of a stacked widget gets the stack's size only when it is
    // shown first.
    if (auto *stack = qobject_cast<const QStackedWidget *>(container->parentWidget()))
        return stack->contentsRect().width();
    return container->width();
}

bool showsOneLineOfText(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap() || text.contains(QLatin1Char('\n')))
        return false;
    // Rich text is left out because heightForLetters() lays the string out as plain characters and
    // would measure its tags.
    return label->textFormat() == Qt::PlainText
           || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
}

// The height the label's contents must have for the letters of its line to
// lie inside them, placed as the label places its line.
int heightForLetters(QLabel *label)
{
    const QString text = label->text();
    QTextLayout layout(text, label->font(), label);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return 0;
    const qreal ascent = line.ascent();
    const qreal lineHeight = line.ascent() + line.descent();
    const QRectF letters = QFontMetricsF(label->font(), label).tightBoundingRect(text);
    // Above the baseline the letters reach -letters.top(), below it
    // letters.bottom().
    const qreal top = ascent + letters.top();
    const qreal bottom = ascent + letters.bottom();
    // A centred line has equal space above and below, so an overshoot on one side counts twice.
    // With ascent 12, descent 4 and letters reaching 15 above the baseline, top is -3 and the need
    // is 16 + 6 = 22: the line then starts 3 down and the letters just touch the upper edge.
    qreal needed = 0;
    if (label->alignment() & Qt::AlignTop)
        needed = bottom;
    else if (label->alignment() & Qt::AlignBottom)
        needed = lineHeight - top;
    else
        needed = std::max(lineHeight - 2 * top, 2 * bottom - lineHeight);
    return int(std::ceil(needed));
}

}

int neededWidth(QWidget *widget)
{
    // Applies the style sheet now, so that the font measured is the one drawn, even before the
    // widget is first shown.
    widget->ensurePolished();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text().isEmpty())
            return button->width();
        const int hint = button->sizeHint().width();
        if (!qobject_cast<QPushButton *>(button))
            return hint;
        // A style that draws the button's frame keeps its own margins in the
        // hint; one that draws none (border: none) keeps nothing.
        const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width()
                         + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        // For a borderless button with a text 70 wide and a hint of 70, this gives 86.
        return std::max(hint, text + 2 * ButtonPadding);
    }
    return widget->width();
}

// The widgets must share one parent and be listed from left to right, since the first one's
// container serves for all. For 80 wide buttons at x 10 and 110, a need of 90 in the first is met
// from the gap, which drops from 20 to 10, and the second stays where it is.
int fitRow(const QList<QWidget *> &row)
{
    if (row.isEmpty())
        return 0;
    QVector<QRect> form;
    QVector<int> needed;
    for (QWidget *widget : row) {
        form << widget->geometry();
        needed << neededWidth(widget);
    }
    const textroom::Row placed = textroom::spreadRow(form, needed, containerWidth(row.first()));
    for (int i = 0; i < row.size(); ++i)
        place(row[i], placed.rects[i]);
    return placed.overrun;
}

int fitColumns(const QList<QLabel *> &names, const QList<QLabel *> &values)
{
    if (names.isEmpty() || values.isEmpty())
        return 0;
    QRect columns[2];
    int needed[2] = {0, 0};
    const QList<QLabel *> labels[2] = {names, values};
    for (int c = 0; c < 2; ++c)
        for (QLabel *label : labels[c]) {
            // Uniting with the initial null rectangle yields the other one, so each column ends as
            // the box around all its labels.
            columns[c] |= label->geometry();
            needed[c] = std::max(needed[c], neededWidth(label));
        }
    const textroom::Row placed =
        textroom::spreadRow({columns[0], columns[1]}, {needed[0], needed[1]}, containerWidth(names.first()));
    for (int c = 0; c < 2; ++c)
        for (QLabel *label : labels[c]) {
            const QRect r = label->geometry();
            // Only x and width come from the column; each label keeps its own top and height.
            place(label, QRect(placed.rects[c].x(), r.y(), placed.rects[c].width(), r.height()));
        }
    return placed.overrun;
}

void fitLetters(QWidget *form)
{
    const auto labels = form->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!showsOneLineOfText(label))
            continue;
        label->ensurePolished();
        const int room = label->contentsRect().height() - 2 * label->margin();
        // The same inner height the label has for its line, so a positive difference is what the
        // letters lack.
        const int extra = heightForLetters(label) - room;
        if (extra <= 0)
            continue;
        // The edge the text stands at stays fixed and the opposite one moves. Centred text with 5
        // missing goes up by 2 and gains 5 in height, so the odd pixel falls below.
        QRect r = label->geometry();
        if (label->alignment() & Qt::AlignBottom)
            r.setTop(r.top() - extra);
        else if (label->alignment() & Qt::AlignTop)
            r.setBottom(r.bottom() + extra);
        else
            r = QRect(r.x(), r.y() - extra / 2, r.width(), r.height() + extra);
        place(label, r);
    }
}

void makeRoom(QLabel *label, const QWidget *widget, int gap)
{
    const QRect r = label->geometry();
    const QRect other = widget->geometry();
    // Geometries compare only under the same parent, and a widget that starts at or left of the
    // label's left edge leaves nothing to shorten towards.
    if (widget->parentWidget() != label->parentWidget() || !r.intersects(other) || other.left() <= r.left())
        return;
    // A label at x 10 before a widget at 100 with a gap of 8 becomes 82 wide; the floor of 1
    // covers a gap larger than the space.
    place(label, QRect(r.x(), r.y(), std::max(1, other.left() - gap - r.x()), r.height()));
}

}
