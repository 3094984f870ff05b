/*
 * Builds the style sheet text that gives the tool bar's buttons their pictures. Two functions
 * supply templates with numbered markers and two others fill them with picture names.
 * toolbarSheets picks a single-picture or three-picture sheet for each button from the given
 * state, then appends a rule for the disabled look. The result is text only; nothing is set on a
 * widget here.
 */
#include "mainwindow/iconstyle.h"

namespace iconstyle {

QString oneImageTemplate()
{
    return QStringLiteral(
        "QPushButton {background-color: transparent;background-image: url(:/icon/picture/%1);border: none; }");
}

QString threeImageTemplate()
{
    // The markers stand for the normal, hover and pressed picture, in that order, which
    // threeImages relies on when it fills them.
    return QStringLiteral(
        "QPushButton {background-color: transparent;background-image: url(:/icon/picture/%1);border: none; }"
        "QPushButton::hover {background-color: transparent;background-image: url(:/icon/picture/%2);border: none; }"
        "QPushButton::pressed {background-color: transparent;background-image: url(:/icon/picture/%3);"
        "border: none; }");
}

QString disabledImage(const QString &picture)
{
    return QStringLiteral("QPushButton::disabled {background-color: transparent;background-image: "
                          "url(:/icon/picture/%1);border: none; }")
        .arg(picture);
}

QString oneImage(const QString &templ, const QString &normal)
{
    return templ.arg(normal);
}

QString threeImages(const QString &templ, const QString &normal, const QString &hover, const QString &pressed)
{
    // The three names go in with one arg call, which replaces all markers in a single pass.
    // Chained calls would also search the names already inserted, so a name containing a marker
    // such as %2 would be altered.
    return templ.arg(normal, hover, pressed);
}

// The caller passes the templates in, and they must carry the markers the fill functions expect:
// %1 in one, and %1 to %3 in three. With sliceEnabled true and sliceModeOn false, for example, the
// slice button gets btn-slice.png as its normal picture and btn-slice-hover.png for both hover and
// pressed.
ToolbarSheets toolbarSheets(const ToolbarState &s, const QString &one, const QString &three)
{
    ToolbarSheets out;
    out.info = s.infoPanelVisible
        ? oneImage(one, QStringLiteral("btn-model-info_press.png"))
        : threeImages(three, QStringLiteral("btn-model-info.png"), QStringLiteral("btn-model-info-hover.png"),
                      QStringLiteral("btn-model-info-hover.png"));
    // Whether the texture is shown does not matter here: the texture toggle
    // sets its own look when clicked.
    out.texture = !s.textureEnabled
        ? oneImage(one, QStringLiteral("btn-texture-on.png"))
        : threeImages(three, QStringLiteral("btn-texture-off.png"), QStringLiteral("btn-texture-off-hover.png"),
                      QStringLiteral("btn-texture-off_press.png"));
    // Undo and redo follow the history position; while file operations
    // disable the buttons for a while, the disabled rule shows it.
    out.undo = s.historyIndex == 0
        ? oneImage(one, QStringLiteral("btn-undo-disable.png"))
        : threeImages(three, QStringLiteral("btn-undo.png"), QStringLiteral("btn-undo-hover.png"),
                      QStringLiteral("btn-undo-pressed.png"));
    // The index counts from 0, so the last entry is historyCount - 1. With 4 entries, index 3
    // greys redo and index 0 greys undo; with a single entry at index 0 both are grey.
    out.redo = s.historyIndex == s.historyCount - 1
        ? oneImage(one, QStringLiteral("btn-redo-disable.png"))
        : threeImages(three, QStringLiteral("btn-redo.png"), QStringLiteral("btn-redo-hover.png"),
                      QStringLiteral("btn-redo-pressed.png"));
    // The disabled case is tested first, so a slice button that is disabled while its mode is on
    // gets the disabled picture, not the pressed one. The palette button below follows the same
    // order.
    if (!s.sliceEnabled)
        out.slice = oneImage(one, QStringLiteral("btn-slice-disable.png"));
    else if (s.sliceModeOn)
        out.slice = oneImage(one, QStringLiteral("btn-slice-pressed.png"));
    else
        out.slice = threeImages(three, QStringLiteral("btn-slice.png"), QStringLiteral("btn-slice-hover.png"),
                                QStringLiteral("btn-slice-hover.png"));
    if (!s.paletteEnabled)
        out.palette = oneImage(one, QStringLiteral("btn-color-panel-disable.png"));
    else if (s.palettePanelVisible)
        out.palette = oneImage(one, QStringLiteral("btn-color-panel-pressed.png"));
    else
        out.palette = threeImages(three, QStringLiteral("btn-color-panel.png"),
                                  QStringLiteral("btn-color-panel-hover.png"),
                                  QStringLiteral("btn-color-panel-hover.png"));
    // Whatever the state, a button that cannot be clicked shows it.
    out.info += disabledImage(QStringLiteral("btn-model-info-disable.png"));
    // Appending keeps the rules chosen above; a plain assignment would drop them and leave the
    // button without its normal picture.
    out.texture += disabledImage(QStringLiteral("btn-texture-disable.png"));
    out.undo += disabledImage(QStringLiteral("btn-undo-disable.png"));
    out.redo += disabledImage(QStringLiteral("btn-redo-disable.png"));
    out.slice += disabledImage(QStringLiteral("btn-slice-disable.png"));
    out.palette += disabledImage(QStringLiteral("btn-color-panel-disable.png"));
    return out;
}

}
