#pragma once
// The picture values of both cameras as the camera settings dialog holds
// them: five per camera, the bottom camera's first. Exposure is kept but
// never sent to a camera.
struct CamSettings {
    int brightnessB = 0;
    int contrastB = 16;
    int exposureB = -1;
    int focalB = 240;
    int saturationB = 90;
    int brightnessT = 0;
    int contrastT = 16;
    int exposureT = -1;
    int focalT = 240;
    int saturationT = 90;
};
