/*
 * Turns the evidence about the turn command into a start time, then schedules the two cameras'
 * reads over the turn and rates the pictures that result. Schedule is driven from outside:
 * decide() marks a camera as being read, and take() must follow for that camera before decide()
 * asks for it again. Both place their times on the same Turn, so frame times and tick times must
 * come from one clock. judge() only reads the two series that take() has filled.
 */
#include "scan/capturetick.h"

#include <algorithm>
#include <cmath>

namespace capturetick {

int picturesPerCamera(int qualityMode)
{
    return qualityMode == 2 ? 45 : 30;
}

int fewestPictures(int perCamera)
{
    // Half the series, rounded up: 15 of 30, 23 of 45.
    return std::max(3, (perCamera + 1) / 2);
}

TurnStart turnStartOf(const TurnEvidence &evidence, double stepMs)
{
    TurnStart start;
    start.toleranceMs = qint64(std::floor(AngleToleranceTurnSteps * std::max(0.0, stepMs)));
    const qint64 written = evidence.commandWrittenMs;
    const qint64 left = evidence.commandLeftMs;
    // Returns with the defaults: not known, refusal ProgramHeld, leavingMs -1.
    if (written < 0 || left < written)
        return start;
    start.leavingMs = left - written;
    // The answer came after the last look that found nothing, and after the
    // command was written; the first look that found it bounds it from above.
    const qint64 notBefore = std::max(written, evidence.answerNotBeforeMs);
    qint64 seen = evidence.answerSeenMs;
    if (seen < 0 || (evidence.answerReadMs >= 0 && evidence.answerReadMs < seen))
        seen = evidence.answerReadMs;
    start.answerTimed = seen >= notBefore && seen - notBefore <= HeldLookGapMs;
    // An answer is never placed before the command had left, so answerDelayMs cannot be negative.
    const qint64 answered = std::max(left, start.answerTimed ? seen : evidence.answerNotBeforeMs);
    start.startMs = written + (answered - written) / 2;
    // Takes the larger half of an odd span: written 0 and answered 5 give start 2 and error 3.
    start.errorMs = answered - start.startMs;
    start.answerDelayMs = answered - left;
    start.known = start.errorMs <= start.toleranceMs;
    // The leaving time halved and rounded up is the error even an immediate answer would have
    // left. Only when that alone exceeds the tolerance is the program named.
    if (start.known)
        start.refusal = TurnStart::Refusal::None;
    else if (start.leavingMs - start.leavingMs / 2 > start.toleranceMs)
        start.refusal = TurnStart::Refusal::ProgramHeld;
    else
        start.refusal = TurnStart::Refusal::PrinterLate;
    return start;
}

double Turn::angleAt(qint64 ms) const
{
    if (stepMs <= 0.0)
        return 0.0;
    const double steps = double(ms - startMs) / stepMs;
    return std::clamp(steps * stepDegrees(), 0.0, 360.0);
}

Decision Schedule::decide(qint64 nowMs)
{
    Decision d;
    const double sinceStart = double(nowMs - m_turn.startMs);
    if (m_turn.stepMs <= 0.0 || sinceStart >= m_turn.stepMs * m_turn.steps()) {
        // A read still under way is waited for: its frame may have been
        // taken before the end. Its return decides again; a tick meanwhile
        // only looks a step later.
        d.kind = reading() ? Decision::Kind::Wait : Decision::Kind::End;
        d.nextDueMs = nowMs + std::max<qint64>(1, qint64(std::ceil(m_turn.stepMs)));
        return d;
    }
    const int step = std::max(0, int(std::floor(sinceStart / m_turn.stepMs)));
    // Rounded up so that a tick at this time already falls in the next step: with steps of 333.4
    // ms, step 0 ends at 334, not 333.
    d.nextDueMs = m_turn.startMs + qint64(std::ceil(m_turn.stepMs * (step + 1)));
    const bool bottom = step % 2 == 1;
    // m_lastStep stays as it is while the camera is busy, so a later tick within the same step can
    // still read it.
    if (step <= m_lastStep || reading(bottom))
        return d;
    m_lastStep = step;
    m_reading[bottom ? 0 : 1] = true;
    m_readingStep[bottom ? 0 : 1] = step;
    d.kind = Decision::Kind::Read;
    d.bottom = bottom;
    d.step = step;
    return d;
}

Schedule::Taken Schedule::take(bool bottom, std::optional<qint64> frameMs)
{
    Taken t;
    if (!reading(bottom))
        return t;
    // Cleared before the frame is looked at, so a read without a frame also frees its camera.
    m_reading[bottom ? 0 : 1] = false;
    if (!frameMs) {
        if (!bottom)
            t.outcome = Outcome::TopMissing;
        else if (++m_bottomMisses > BottomMissesWaited)
            t.outcome = Outcome::BottomStopped;
        return t;
    }
    if (bottom)
        m_bottomMisses = 0;
    // Taken after the turn's end: the turntable stands still, the picture
    // would repeat the start's view at the end's angle.
    if (double(*frameMs) >= m_turn.endMs())
        return t;
    std::vector<Picture> &series = bottom ? m_bottom : m_top;
    Picture p;
    p.number = int(series.size());
    p.step = m_readingStep[bottom ? 0 : 1];
    p.angle = m_turn.angleAt(*frameMs);
    series.push_back(p);
    t.picture = p;
    return t;
}

Verdict Schedule::judge() const
{
    Verdict v;
    v.bottomPictures = int(m_bottom.size());
    v.topPictures = int(m_top.size());
    const double step = m_turn.stepDegrees();
    for (const bool bottom : {false, true}) {
        const std::vector<Picture> &series = pictures(bottom);
        std::vector<double> angles;
        for (const Picture &p : series) {
            angles.push_back(p.angle);
            if (std::fabs(p.angle - p.step * step) > RetimedTurnSteps * step)
                ++v.retimed;
        }
        std::sort(angles.begin(), angles.end());
        double largest = 360.0;
        if (!angles.empty()) {
            // The wrap-around gap; a single picture gives the full 360, as does an empty series.
            largest = angles.front() + 360.0 - angles.back();
            for (size_t i = 1; i < angles.size(); ++i)
                largest = std::max(largest, angles[i] - angles[i - 1]);
        }
        if (largest > v.largestGapDegrees) {
            v.largestGapDegrees = largest;
            v.gapAtBottom = bottom;
        }
    }
    const int fewest = fewestPictures(m_turn.perCamera);
    // The 1e-9 keeps rounding in the angle differences from refusing a gap exactly at the limit.
    v.usable = v.largestGapDegrees <= MaxGapTurnSteps * step + 1e-9 && v.bottomPictures >= fewest
        && v.topPictures >= fewest;
    return v;
}

} // namespace capturetick
