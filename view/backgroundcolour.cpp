/*
 * Reads the background colour from the settings as three texts, joins such texts into a label
 * style sheet, and builds the list of custom colours for colour dialogs.
 */
#include "view/backgroundcolour.h"

#include <QSettings>

namespace {
QString keyText(QSettings *config, const char *key)
{
    if (!config)
        return QStringLiteral("140");
    return config->value(QLatin1String(key), 140).toString();
}
}

BackgroundColour readBackgroundColour(QSettings *config)
{
    return {keyText(config, "BackgroundColorR"), keyText(config, "BackgroundColorG"),
            keyText(config, "BackgroundColorB")};
}

QString backgroundLabelStyle(const BackgroundColour &colour)
{
    // The texts go in as they are, so 140, 140, 140 gives rgb(140,140,140).
    return QStringLiteral("QLabel , QLabel::item { background-color: rgb(") + colour.red + QLatin1Char(',')
           + colour.green + QLatin1Char(',') + colour.blue + QStringLiteral(");}");
}

QVector<QColor> defaultCustomColours(const QColor &background, int count)
{
    QVector<QColor> colours;
    for (int i = 0; i < count; ++i) {
        // The given colour's alpha is replaced by 255. A count of 1 yields the grey alone, and 0
        // or less an empty list.
        if (i == 0)
            colours.append(QColor(140, 140, 140, 255));
        else if (i == 1)
            colours.append(QColor(background.red(), background.green(), background.blue(), 255));
        else
            colours.append(QColor(255, 255, 255, 255));
    }
    return colours;
}
