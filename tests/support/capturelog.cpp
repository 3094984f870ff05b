/*
 * Reads the log in one pass that collects camera reads, kept pictures and the application's own
 * figures, then pairs each picture with a read and works out the errors and gaps. The pairing has
 * to wait for the whole log, because a read may be logged after the picture it belongs to. Figures
 * whose lines are absent keep the defaults of Angles; where a line occurs more than once, the last
 * one counts.
 */
#include "support/capturelog.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

namespace capturelog {

Angles anglesOf(const QByteArray &log)
{
    const QRegularExpression cameraLine(QStringLiteral(
        "(cam-[bt]): turntable at (-?[\\d.]+) degrees: picture (-?[\\d.]+)\\.jpg \\(frame at (\\d+) ms\\)"));
    const QRegularExpression pictureLine(QStringLiteral(
        "capture: (bottom|top) picture \\d+ at (-?[\\d.]+) degrees \\(step \\d+, frame at (\\d+) ms\\)"));
    const QRegularExpression verdictLine(
        QStringLiteral("capture: the turn is over: \\d+ bottom and \\d+ top pictures, (\\d+) re-timed; largest gap ([\\d.]+)"));
    const QRegularExpression turnLine(QStringLiteral(
        "capture: the turn begins, (\\d+) pictures per camera, a step every (\\d+) ms; .* within (\\d+) ms"));
    // The optional "at least " is a group of its own, so the delay is group 4. The dot in ".s"
    // stands for the apostrophe.
    const QRegularExpression answerLine(QStringLiteral("capture: the turn (begins|.s start is not known).*the command "
                                                       "took (\\d+) ms to leave, its answer came (at least )?(\\d+) ms after it"));
    // Brings a difference into -180 to 180 degrees, so that 359 counts as -1 and angles on either
    // side of zero compare as neighbours.
    const auto circular = [](double degrees) { return std::remainder(degrees, 360.0); };
    // A camera's reads that showed another picture, by their frames' times.
    // The cameras' threads log beside the window's thread, so a read made
    // before a picture's own may be logged after that picture: pictures and
    // reads are matched by time, never by the order of their lines.
    struct Shown {
        qint64 frameMs = 0;
        double turntable = 0.0;
        double picture = 0.0;
    };
    // Index 0 is the bottom camera and 1 the top, as in Placed::camera and Angles. The map keeps
    // reads sorted by frame time, which the search below needs.
    std::map<qint64, Shown> shown[2];
    struct Placed {
        int camera = 0;
        double angle = 0.0;
        qint64 frameMs = 0;
    };
    std::vector<Placed> placed;
    Angles result;
    for (const QByteArray &raw : log.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        QRegularExpressionMatch m = cameraLine.match(line);
        if (m.hasMatch()) {
            const qint64 frameMs = m.captured(4).toLongLong();
            shown[m.captured(1) == QLatin1String("cam-t") ? 1 : 0][frameMs] = {frameMs, m.captured(2).toDouble(),
                                                                                m.captured(3).toDouble()};
            continue;
        }
        m = pictureLine.match(line);
        if (m.hasMatch()) {
            placed.push_back({m.captured(1) == QLatin1String("top") ? 1 : 0, m.captured(2).toDouble(),
                              m.captured(3).toLongLong()});
            continue;
        }
        m = verdictLine.match(line);
        if (m.hasMatch()) {
            result.retimed = m.captured(1).toInt();
            result.verdictGap = m.captured(2).toDouble();
            continue;
        }
        m = turnLine.match(line);
        if (m.hasMatch()) {
            result.perCamera = m.captured(1).toInt();
            result.stepMs = m.captured(2).toInt();
            result.startErrorMs = m.captured(3).toInt();
        }
        // Tried even after turnLine matched, since one "the turn begins" line can carry both sets
        // of figures.
        m = answerLine.match(line);
        if (m.hasMatch()) {
            result.leavingMs = m.captured(2).toInt();
            result.answerDelayMs = m.captured(4).toInt();
        }
    }
    std::vector<double> offsets, placements, angles[2];
    for (const Placed &p : placed) {
        ++result.pictures[p.camera];
        angles[p.camera].push_back(p.angle);
        // The last read at or before the picture's frame showed what it
        // shows: a read that showed the picture of the read before logged
        // none. Only the picture's own read tells the turntable's angle at
        // its frame.
        auto after = shown[p.camera].upper_bound(p.frameMs);
        // No read is as early as this picture. It still counts in the totals and the gaps, but its
        // placement cannot be checked.
        if (after == shown[p.camera].begin())
            continue;
        const Shown &s = std::prev(after)->second;
        // A sum, not a difference, because the printer's angles run the other way: placed at 72.05
        // with picture -72 showing gives 0.05.
        placements.push_back(circular(p.angle + s.picture));
        if (s.frameMs == p.frameMs)
            offsets.push_back(circular(p.angle + s.turntable));
    }
    if (!offsets.empty()) {
        std::sort(offsets.begin(), offsets.end());
        // The median keeps a single odd read from shifting the start; for an even count it is the
        // upper of the middle two.
        result.startOffset = offsets[offsets.size() / 2];
        result.offsetSpread = offsets.back() - offsets.front();
        result.timedReads = int(offsets.size());
    }
    // The common start error is taken out first, and the result is wrapped again because the
    // difference of two wrapped angles can pass 180. Without timed reads the offset stays 0.
    for (double p : placements)
        result.worstPlacement = std::max(result.worstPlacement, std::fabs(circular(p - result.startOffset)));
    for (int camera = 0; camera < 2; ++camera) {
        std::vector<double> &a = angles[camera];
        std::sort(a.begin(), a.end());
        if (a.empty())
            continue;
        // Starts with the stretch from the last picture through 360 to the first. Pictures at 10,
        // 100 and 250 give 120 here, then 90 and 150 between neighbours, so 150 is kept; a single
        // picture gives 360.
        result.largestGap[camera] = a.front() + 360.0 - a.back();
        for (size_t i = 1; i < a.size(); ++i)
            result.largestGap[camera] = std::max(result.largestGap[camera], a[i] - a[i - 1]);
    }
    return result;
}

}
