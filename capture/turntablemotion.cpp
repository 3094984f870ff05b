/*
 * Turns a motion record into an angle for a given moment and carries the record between processes
 * as one line of text. The writer formats it with turntableMotionText() and replaces the file; the
 * reader loads, parses and then asks angleAt(), with both sides taking their time from
 * turntableClockMs().
 */
#include "capture/turntablemotion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// A line of four numbers needs far less; a longer file is not ours.
constexpr qint64 kMaxLineBytes = 256;

}

// From 0 to -360 at 30 degrees per second with start 1000, the time 3000 gives 60 degrees turned,
// so -60; from 13000 on it is -360. Times before the start count as zero turned.
double TurntableMotion::angleAt(qint64 ms) const
{
    const double span = toDegrees - fromDegrees;
    if (degreesPerSecond <= 0.0 || span == 0.0)
        return toDegrees;
    const double turned = degreesPerSecond * double(std::max<qint64>(0, ms - startMs)) / 1000.0;
    if (turned >= std::fabs(span))
        return toDegrees;
    return fromDegrees + (span < 0.0 ? -turned : turned);
}

// Exact comparison works because angleAt() returns toDegrees itself once the turn is over. A turn
// still waiting for its start also counts as turning.
bool TurntableMotion::turningAt(qint64 ms) const
{
    return angleAt(ms) != toDegrees;
}

TurntableMotion TurntableMotion::restingAt(double degrees)
{
    TurntableMotion m;
    m.fromDegrees = degrees;
    m.toDegrees = degrees;
    return m;
}

qint64 turntableClockMs()
{
    // QElapsedTimer reads CLOCK_MONOTONIC on Linux: one clock for all processes.
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

QByteArray turntableMotionText(const TurntableMotion &motion)
{
    return QByteArrayLiteral("turntable start=") + QByteArray::number(motion.startMs) + " from="
        + QByteArray::number(motion.fromDegrees, 'g', 12) + " to=" + QByteArray::number(motion.toDegrees, 'g', 12)
        + " speed=" + QByteArray::number(motion.degreesPerSecond, 'g', 12) + '\n';
}

std::optional<TurntableMotion> parseTurntableMotion(const QByteArray &text)
{
    // Splits at single spaces, so a doubled space gives an extra empty word and the line is
    // refused.
    const QList<QByteArray> words = text.trimmed().split(' ');
    if (words.size() != 5 || words.at(0) != "turntable")
        return std::nullopt;
    const char *keys[] = {"start=", "from=", "to=", "speed="};
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QByteArray &word = words.at(i + 1);
        if (!word.startsWith(keys[i]))
            return std::nullopt;
        bool ok = false;
        values[i] = word.mid(int(qstrlen(keys[i]))).toDouble(&ok);
        if (!ok || !std::isfinite(values[i]))
            return std::nullopt;
    }
    if (values[3] < 0.0)
        return std::nullopt;
    TurntableMotion m;
    m.startMs = qint64(values[0]);
    m.fromDegrees = values[1];
    m.toDegrees = values[2];
    m.degreesPerSecond = values[3];
    return m;
}

std::optional<TurntableMotion> readTurntableMotion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than allowed, to tell a file of exactly 256 bytes from a longer one.
    const QByteArray text = file.read(kMaxLineBytes + 1);
    if (text.size() > kMaxLineBytes)
        return std::nullopt;
    return parseTurntableMotion(text);
}

bool writeTurntableMotion(const QString &path, const TurntableMotion &motion)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = turntableMotionText(motion);
    // After a short write commit() is skipped, and the old file stays in place.
    return file.write(text) == text.size() && file.commit();
}
