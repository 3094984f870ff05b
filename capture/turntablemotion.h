#pragma once
// The turntable's motion, handed from a printer stand-in to picture-folder
// cameras that picture the turntable at its current angle. The printer side
// writes one short line whenever a turn starts or the turntable is homed; a
// camera reads it at every frame and works out the angle of that moment, so
// nothing polls the printer and the angle is as exact as the clocks.
//
// The line: "turntable start=<ms> from=<deg> to=<deg> speed=<deg/s>", start
// on the machine's monotonic clock (turntableClockMs(), the same in every
// process), angles as the printer's turn commands count them (a full scan
// turn goes from 0 to -360), speed above 0 or 0 at rest.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

struct TurntableMotion {
    qint64 startMs = 0;
    double fromDegrees = 0.0;
    double toDegrees = 0.0;
    double degreesPerSecond = 0.0;

    // The angle at `ms` on the same clock: from before the start, to once
    // the turn is over.
    double angleAt(qint64 ms) const;
    bool turningAt(qint64 ms) const;
    // At rest at `degrees`.
    static TurntableMotion restingAt(double degrees);
};

// Milliseconds on the machine's monotonic clock.
qint64 turntableClockMs();

QByteArray turntableMotionText(const TurntableMotion &motion);
// nullopt unless the text is one well-formed line with finite values.
std::optional<TurntableMotion> parseTurntableMotion(const QByteArray &text);

// Reads the file: at most a few hundred bytes are looked at; nullopt when it
// is missing, too long or not one well-formed line.
std::optional<TurntableMotion> readTurntableMotion(const QString &path);
// Replaces the file at once (written beside it, then renamed), so that a
// reader never sees half a line.
bool writeTurntableMotion(const QString &path, const TurntableMotion &motion);
