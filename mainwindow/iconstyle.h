#pragma once
// Style sheets of the model page's six state buttons. Their pictures are
// background images, so a button's look is its whole style sheet, composed
// from one of two templates and the editing state.
#include <QString>

namespace iconstyle {

// One picture whatever the pointer does (%1), or a normal, a pointer and a
// pressed picture (%1, %2, %3); file names under ":/icon/picture/".
QString oneImageTemplate();
QString threeImageTemplate();

QString oneImage(const QString &templ, const QString &normal);
// The rule that shows the picture while the button is disabled; it goes last
// in a sheet, after the hover and pressed rules it must win over.
QString disabledImage(const QString &picture);
QString threeImages(const QString &templ, const QString &normal, const QString &hover, const QString &pressed);

// What the six looks depend on.
struct ToolbarState {
    bool infoPanelVisible = false;
    bool textureEnabled = true;
    int historyIndex = 0;
    int historyCount = 1;
    bool sliceEnabled = true;
    bool sliceModeOn = false;
    bool paletteEnabled = true;
    bool palettePanelVisible = false;
};

struct ToolbarSheets {
    QString info;
    QString texture;
    QString undo;
    QString redo;
    QString slice;
    QString palette;
};

// Each sheet ends with its button's disabled rule.
ToolbarSheets toolbarSheets(const ToolbarState &state, const QString &oneTemplate, const QString &threeTemplate);

}
