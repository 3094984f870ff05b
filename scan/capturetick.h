#pragma once
// The capture loop's rules, one tick at a time: which camera a tick takes,
// which pictures go to the savers, when the capture is complete, and when a
// camera that stopped delivering pictures ends it. No window: the main
// window's tick hands in its counts and applies the answer.

namespace capturetick {

// Pictures per camera for a quality: 45 for the best, 30 otherwise.
int picturesPerCamera(int qualityMode);

// Bottom-camera ticks in a row without a frame that the capture waits out
// (each makes it two ticks longer); one more ends it.
constexpr int BottomMissesWaited = 3;

enum class Outcome {
    Continue,      // next tick, other camera
    Complete,      // the bottom camera has its count: end of capture
    BottomStopped, // the bottom camera stopped delivering: end, with a message
    TopMissing,    // a top picture is missing, the series can't be whole: end, with a message
};

struct Tick {
    bool save = false; // hand the picture to the camera's saver
    Outcome outcome = Outcome::Continue;
};

// One tick of the camera `bottom` (else the top one). `count` is that
// camera's picture count and is raised by one for every frame;
// `bottomMisses` counts bottom ticks in a row without a frame. Pictures past
// the camera's count are not saved.
Tick advance(bool bottom, bool frameArrived, int perCamera, int &count, int &bottomMisses);

} // namespace capturetick
