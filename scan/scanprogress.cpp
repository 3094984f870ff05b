#include "scan/scanprogress.h"

#include <QtGlobal>

#include <cmath>

namespace scanprogress {

bool meshStage(int stage)
{
    return stage == 3 || stage == 4;
}

int percent(int stage, int counter)
{
    // The products are kept in double and bounded before they become ints,
    // so no counter can overflow the conversion.
    if (meshStage(stage))
        return int(qBound(40.0, std::trunc(3.0 * counter / 50.0 + 40.0), 100.0));
    return int(qBound(0.0, std::trunc(counter / 25.0), 40.0));
}

Cover greyCover(int percent)
{
    const int w = 5 * percent;
    Cover cover;
    cover.x = w < 5 ? 4 : (w > 500 ? 504 : w + 4);
    cover.width = 504 - cover.x;
    return cover;
}

int elapsedMs(const QTime &start, const QTime &end)
{
    constexpr int Day = 24 * 60 * 60 * 1000;
    const int ms = start.msecsTo(end);
    return ms < 0 ? ms + Day : ms;
}

}

namespace scanhints {

const char *const DoNotUnplug = QT_TRANSLATE_NOOP("MainWindow", "Do not unplug the USB cable.");

namespace {

struct Row {
    int page;
    int step;  // -1: any step no other row of the page names
    const char *text;
    int nextStep;
};

// Each page alternates its own text with the cable warning; the meshing page
// steps through its three texts between the warnings.
const Row Rows[] = {
    {Ready, 1, QT_TRANSLATE_NOOP("MainWindow", "Remove any objects on the turntable."), 0},
    {Ready, 0, DoNotUnplug, 1},
    {PlaceObject, 2, QT_TRANSLATE_NOOP("MainWindow", "Place the object you want to scan on the turntable."), 0},
    {PlaceObject, 0, DoNotUnplug, 2},
    {Scanning, 3, QT_TRANSLATE_NOOP("MainWindow", "Scanning, please do not move your object."), 0},
    {Scanning, 0, DoNotUnplug, 3},
    {Reconstructing, 4, QT_TRANSLATE_NOOP("MainWindow", "Generating cloud points. Please wait."), 0},
    {Reconstructing, 0, DoNotUnplug, 4},
    {Meshing, 0, DoNotUnplug, 5},
    {Meshing, 5, QT_TRANSLATE_NOOP("MainWindow", "Model is meshing. Please wait."), 6},
    {Meshing, 6, QT_TRANSLATE_NOOP("MainWindow", "Hold the right mouse button to rotate the object."), 7},
    {Meshing, -1, QT_TRANSLATE_NOOP("MainWindow", "Use the scroll wheel on the mouse to zoom in or out."), 0},
};

}

Hint next(int page, int step)
{
    const Row *fallback = nullptr;
    for (const Row &row : Rows) {
        if (row.page != page)
            continue;
        if (row.step == step)
            return Hint{true, page >= Reconstructing, row.text, row.nextStep};
        if (row.step < 0)
            fallback = &row;
    }
    if (fallback)
        return Hint{true, true, fallback->text, fallback->nextStep};
    return Hint{};
}

}
