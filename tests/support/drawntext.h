#pragma once
// The texts a widget draws when it paints itself, each with the rectangle
// its letters cover: what a look at the screen would find whole or cut,
// whatever font a style sheet gave the painter and wherever the style put
// the text.
#include <QRectF>
#include <QString>
#include <QVector>

class QWidget;

namespace drawntext {

struct Run {
    QString text;
    // In the widget's coordinates: the letters' outline, and the line box
    // the font gives them (their advance across, its ascent and descent up
    // and down).
    QRectF ink;
    QRectF advance;
};

// Every stretch of text `widget` paints as it is now, without its children
// and its background.
QVector<Run> paintedBy(QWidget *widget);

}
