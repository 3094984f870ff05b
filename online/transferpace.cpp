/*
 * Judges a transfer's pace from a short queue of running totals, one for each time step that saw
 * arrivals. Arrivals drop the steps that have left the window and keep their last total as the
 * baseline the window's bytes are counted from.
 */
#include "online/transferpace.h"

#include <algorithm>

namespace online {

TransferPace::TransferPace(qint64 windowMs, qint64 minBytes, qint64 startMs)
    : m_windowMs(std::max<qint64>(1, windowMs))
    , m_minBytes(minBytes)
    , m_startMs(startMs)
    , m_stepMs(std::max<qint64>(1, m_windowMs / 16))
{
}

qint64 TransferPace::stepOf(qint64 ms) const
{
    // Floor division: times before the start fall in negative steps.
    const qint64 since = ms - m_startMs;
    // Plain division would round -1 ms to step 0; with steps of 1875 ms this gives -1.
    return since >= 0 ? since / m_stepMs : -((-since + m_stepMs - 1) / m_stepMs);
}

void TransferPace::arrived(qint64 nowMs, qint64 totalBytes)
{
    m_total = std::max(m_total, totalBytes);
    const qint64 step = stepOf(nowMs);
    if (!m_steps.empty() && m_steps.back().index >= step)
        m_steps.back().total = m_total;
    else
        m_steps.push_back({step, m_total});
    // Steps wholly before every window still to be judged are needed only
    // for their total.
    const qint64 firstNeeded = stepOf(nowMs - m_windowMs);
    while (!m_steps.empty() && m_steps.front().index < firstNeeded) {
        m_before = m_steps.front().total;
        m_steps.pop_front();
    }
}

qint64 TransferPace::bytesInWindow(qint64 nowMs) const
{
    // With a 1600 ms window, 100 ms steps and start 0, time 2050 gives first step 4. Totals of 500
    // in step 3 and 900 now make 400 bytes.
    const qint64 first = stepOf(nowMs - m_windowMs);
    qint64 before = m_before;
    for (const Step &s : m_steps) {
        if (s.index >= first)
            break;
        before = s.total;
    }
    return m_total - before;
}

bool TransferPace::tooSlow(qint64 nowMs) const
{
    return nowMs - m_startMs >= m_windowMs && bytesInWindow(nowMs) < m_minBytes;
}

}
