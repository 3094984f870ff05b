#pragma once
// Whether a transfer keeps up a minimum pace: it is too slow once fewer than
// a number of bytes arrived in the last window of time. A trickle of a byte
// now and then is as good as a stall. The times are milliseconds of a
// monotonic clock that the caller reads, so that the rule is judged the same
// whatever the times (and tests give any).
#include <QtGlobal>

#include <deque>

namespace online {

class TransferPace
{
public:
    // Judged over windows of windowMs (> 0) from startMs on.
    TransferPace(qint64 windowMs, qint64 minBytes, qint64 startMs);

    // The running total of the bytes that have arrived, as of nowMs.
    void arrived(qint64 nowMs, qint64 totalBytes);

    // The bytes that arrived in the window before nowMs. Bytes are placed in
    // steps of a sixteenth of the window, and a step that the window's start
    // falls in counts whole: the window may reach back a step further, never
    // less far, so a transfer is never ended before its full window.
    qint64 bytesInWindow(qint64 nowMs) const;

    // True once a whole window has passed since the start and fewer than
    // minBytes arrived in the last one.
    bool tooSlow(qint64 nowMs) const;

    // How often a judgement can change: the length of a step.
    qint64 stepMs() const { return m_stepMs; }

private:
    qint64 stepOf(qint64 ms) const;

    struct Step {
        qint64 index; // (time - start) / stepMs
        qint64 total; // the running total at the last arrival within the step
    };

    qint64 m_windowMs;
    qint64 m_minBytes;
    qint64 m_startMs;
    qint64 m_stepMs;
    qint64 m_total = 0;
    qint64 m_before = 0;        // the total at the end of the steps let go
    std::deque<Step> m_steps; // the steps that saw arrivals, oldest first
};

}
