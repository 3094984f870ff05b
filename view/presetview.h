#pragma once
// The model page's seven preset views: each starts from the reset camera and
// model orientation, then turns the model to the chosen side.
class Camera;
class ControlSet;

namespace presetview {
enum View { Left = 1, Right = 2, Top = 3, Bottom = 4, Front = 5, Back = 6, Reset = 7 };
}

// Resets the camera (default lens, eye at distance 10 on +y) and the three
// model matrices, then applies the rotation of the view; any other value
// gets the reset alone.
void applyPresetView(int view, Camera &camera, ControlSet &controls);
