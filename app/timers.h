#pragma once
// Starting and stopping the window's timers without disturbing one that
// already runs: a restart would push its next tick back.
#include <QTimer>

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
