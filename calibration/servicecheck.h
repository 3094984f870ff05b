#pragma once
// The service accuracy check after a scan: the measured radius from the
// service profile file and the scanned model's height are compared with the
// reference value, each within a relative error of five percent.
#include <QString>

namespace servicecheck {

constexpr float ReferenceValue = 70.0f;
constexpr float LimitPercent = 5.0f;

struct Outcome {
    bool pass = false;
    // The lines the box shows; empty when the profile could not be read.
    QString message;
};

// The profile file inside an application-data folder.
QString profilePath(const QString &appData);

// Checks the radius in the profile file (the third blank-separated field of
// its first line, 0 when it is no number) and the model height. A file that
// cannot be read, or whose first line has fewer than three fields, fails
// with an empty message.
Outcome check(const QString &profileFile, float modelHeight);

// The box's text for a radius and a height, and whether both are within the
// limit.
Outcome compare(float radius, float height);

}
