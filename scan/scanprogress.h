#pragma once
// What the cloud page shows while the reconstruction runs: the percent of
// the progress bar from the running call's counter, the grey cover that
// uncovers the bar, the rotating hints of the camera and cloud pages, and
// the scan's elapsed time.
#include <QTime>
#include <QtGlobal>

namespace scanprogress {

// The percent shown for the reconstruction stage (0 idle, 1 first call
// running, 2 first call done, 3 second call running, 4 second call done,
// 5 failed) and the running call's counter (0 to 1000 per call): the first
// call fills 0 to 40, the second 40 to 100. Counters outside their range
// stay inside the call's share.
int percent(int stage, int counter);

// The second call's stages; only the first call's updates uncover the left
// end of the bar.
bool meshStage(int stage);

// The grey cover over the purple bar (504 pixels wide): it starts 5 pixels
// per percent right of the bar's left edge (at least 4) and reaches to its
// right edge.
struct Cover {
    int x = 4;
    int width = 500;
};
Cover greyCover(int percent);
constexpr int CoverHeight = 35;

// Milliseconds from the scan's start to its end, both times of day. An end
// before the start is on the next day: a scan never takes a day.
int elapsedMs(const QTime &start, const QTime &end);

}

namespace scanhints {

// The pages of the hint rotation: 0 to 2 write the camera page's hint, 3 and
// 4 the cloud page's.
enum Page { Ready = 0, PlaceObject = 1, Scanning = 2, Reconstructing = 3, Meshing = 4 };

struct Hint {
    bool shown = false;       // false: this tick shows nothing and keeps its step
    bool cloudPage = false;   // the cloud page's label, else the camera page's
    const char *text = nullptr;  // source text, translated in the main window's context
    int nextStep = 0;
};

// The hint of one tick of the rotation at `page` and `step`.
Hint next(int page, int step);

// The cable warning that every page alternates with its own text.
extern const char *const DoNotUnplug;

}
