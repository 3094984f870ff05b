#pragma once
// The model page's background colour as page labels show it, and the custom
// colours every colour dialog of the application offers.
#include <QColor>
#include <QString>
#include <QVector>

class QSettings;

struct BackgroundColour {
    QString red;
    QString green;
    QString blue;
};

// The three "BackgroundColor" keys as text, "140" where a key is absent or
// there is no settings object.
BackgroundColour readBackgroundColour(QSettings *config);

// The style sheet of a label painted in the background colour.
QString backgroundLabelStyle(const BackgroundColour &colour);

// Slot 0 the default grey, slot 1 the given colour, every further slot up to
// count - 1 white; all opaque.
QVector<QColor> defaultCustomColours(const QColor &background, int count);
