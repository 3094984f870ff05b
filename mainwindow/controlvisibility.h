#pragma once
// Which controls are usable and visible when a scan cycle starts, and what a
// change of page does. Data only; the window applies it to its widgets.
#include <QVector>

namespace controlvisibility {

enum class Change {
    Keep, // leave the property as it is
    On,
    Off,
};

struct Row {
    const char *objectName; // a widget or an action of the form
    Change enabled;
    Change visible;
};

// The start state, in the order it is applied (each entry first enabled or
// disabled, then shown or hidden). The scan-result button is shown only in
// the service accuracy mode.
QVector<Row> startTable(bool serviceMode);

// A page change closes the banner unless the cloud page (1) is shown, where
// it runs during the reconstruction, and resets the model page's panels
// unless the model page (2) is shown.
struct PageChange {
    bool closeBanner;
    bool resetModelView;
};
PageChange pageChange(int newIndex);

}
