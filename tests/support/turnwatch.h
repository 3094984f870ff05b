#pragma once
// The longest time the event loop of the thread that made the watch went
// without running a timer every 5 ms, while it lives: how long that thread
// was held away from its events (a wait on another thread, say).
#include <QElapsedTimer>
#include <QTimer>

class TurnWatch
{
public:
    TurnWatch()
    {
        m_ticker.setInterval(5);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            m_longestMs = qMax(m_longestMs, m_sinceTick.elapsed());
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_ticker.start();
    }
    TurnWatch(const TurnWatch &) = delete;
    TurnWatch &operator=(const TurnWatch &) = delete;
    qint64 longestMs() const { return qMax(m_longestMs, m_sinceTick.elapsed()); }

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longestMs = 0;
};
