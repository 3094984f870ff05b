#include "support/capturelog.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace capturelog {

Angles anglesOf(const QByteArray &log)
{
    const QRegularExpression cameraLine(
        QStringLiteral("(cam-[bt]): turntable at (-?[\\d.]+) degrees: picture (-?[\\d.]+)\\.jpg"));
    const QRegularExpression pictureLine(QStringLiteral("capture: (bottom|top) picture \\d+ at (-?[\\d.]+) degrees"));
    const QRegularExpression verdictLine(
        QStringLiteral("capture: the turn is over: \\d+ bottom and \\d+ top pictures, (\\d+) re-timed; largest gap ([\\d.]+)"));
    const auto circular = [](double degrees) { return std::remainder(degrees, 360.0); };
    struct Shown {
        double turntable = 0.0;
        double picture = 0.0;
        bool fresh = false; // logged by the read not yet matched with a picture
    } shown[2];
    std::vector<double> offsets, placements, angles[2];
    Angles result;
    for (const QByteArray &raw : log.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // What the cameras logged before the turn tells not when its reads
        // were made.
        if (line.contains(QLatin1String("capture: the turn begins")))
            shown[0].fresh = shown[1].fresh = false;
        QRegularExpressionMatch m = cameraLine.match(line);
        if (m.hasMatch()) {
            shown[m.captured(1) == QLatin1String("cam-t") ? 1 : 0] = {m.captured(2).toDouble(), m.captured(3).toDouble(),
                                                                       true};
            continue;
        }
        m = pictureLine.match(line);
        if (m.hasMatch()) {
            const int camera = m.captured(1) == QLatin1String("top") ? 1 : 0;
            const double placed = m.captured(2).toDouble();
            ++result.pictures[camera];
            angles[camera].push_back(placed);
            Shown &s = shown[camera];
            // A read that showed the picture of the read before logged none.
            placements.push_back(circular(placed + s.picture));
            if (s.fresh)
                offsets.push_back(circular(placed + s.turntable));
            s.fresh = false;
            continue;
        }
        m = verdictLine.match(line);
        if (m.hasMatch()) {
            result.retimed = m.captured(1).toInt();
            result.verdictGap = m.captured(2).toDouble();
        }
    }
    if (!offsets.empty()) {
        std::sort(offsets.begin(), offsets.end());
        result.startOffset = offsets[offsets.size() / 2];
        result.offsetSpread = offsets.back() - offsets.front();
        result.timedReads = int(offsets.size());
    }
    for (double p : placements)
        result.worstPlacement = std::max(result.worstPlacement, std::fabs(circular(p - result.startOffset)));
    for (int camera = 0; camera < 2; ++camera) {
        std::vector<double> &a = angles[camera];
        std::sort(a.begin(), a.end());
        if (a.empty())
            continue;
        result.largestGap[camera] = a.front() + 360.0 - a.back();
        for (size_t i = 1; i < a.size(); ++i)
            result.largestGap[camera] = std::max(result.largestGap[camera], a[i] - a[i - 1]);
    }
    return result;
}

}
