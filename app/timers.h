#pragma once
// Starting and stopping the window's timers without disturbing one that
// already runs: a restart would push its next tick back. And the program's
// one pause.
#include <QTimer>

#include <utility>

inline void startIfIdle(QTimer *timer)
{
    if (timer && !timer->isActive())
        timer->start();
}

inline void stopIfRunning(QTimer *timer)
{
    if (timer && timer->isActive())
        timer->stop();
}

// A step that must wait runs from the event loop once `ms` milliseconds
// have passed, never earlier, and not at all when `context` is gone by then.
// The caller returns at once: nothing else (a close, a click, a reply) is
// ever handled inside its work, as it would be in a nested event loop.
template <typename Step>
void afterPause(int ms, const QObject *context, Step step)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(step));
}
