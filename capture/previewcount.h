#pragma once
// The counting rules of the camera previews: the warm-up that hands over to
// the main preview, the one automatic light and quality choice per scan
// session, and a camera that stops delivering pictures.

// The empty frame in a row at which a camera counts as lost.
constexpr int CameraLossFrames = 11;

// Counts one empty frame; true when it is the one at which the camera is lost.
bool countEmptyFrame(int &emptyInARow);

// Good bottom frames of the warm-up before the hand-over: the hand-over
// comes with the next one (the 51st, or the 6th for the alternative brand).
int warmUpLength(bool standardBrand);

// Counts one good bottom frame of the warm-up; true when it hands over.
bool countWarmUpFrame(int &goodFrames, bool standardBrand);

// What a good bottom frame of the main preview asks for.
enum class AutoSelection {
    None,   // not yet due, or already passed in this session
    Pass,   // the point is passed without clicks (they were made already)
    Click,  // select the automatic light and the middle quality now
};

// Main-preview frames counted before the automatic selection (the 17th
// good frame makes it).
constexpr int AutoSelectionFrames = 16;

// Counts one good bottom frame of the main preview.
AutoSelection countMainBottomFrame(int &goodFrames, bool &selectionDone, bool &selectionDue);
