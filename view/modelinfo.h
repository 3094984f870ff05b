#pragma once
// What the model information panel shows of the model as it now is, in
// file units: the extent along each axis (height is the turntable's axis,
// z), the enclosed volume, and the points and faces that its faces use.
#include <QString>

class Mesh;

struct ModelInfo {
    double width = 0;  // x
    double length = 0; // y
    double height = 0; // z
    // Cubic file units; for a closed surface the volume it encloses, for an
    // open one the volume of the cone its faces make with the origin.
    double volume = 0;
    int vertices = 0; // distinct positions of the faces' corners
    int faces = 0;
};

ModelInfo modelInfo(const Mesh &mesh);

// "12.34 mm"
QString infoLengthText(double fileUnits);
// " 12.34 cm³ " from cubic millimetres.
QString infoVolumeText(double cubicFileUnits);
// "hh:mm:ss", each part at least two digits.
QString infoElapsedText(qint64 milliseconds);
