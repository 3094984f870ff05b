#include "printer/eventpause.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

bool pauseWithEvents(int ms, const QObject *owner)
{
    const QPointer<const QObject> guard(owner);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qint64 left = ms - clock.elapsed();
        if (left <= 0 || !guard)
            break;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // A coarse timer may fire a little early; the pause never ends early.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (owner)
            QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
        timer.start(int(left));
        loop.exec();
        // Still running: the loop was told to end from outside (the
        // application quits) or the owner went away.
        if (timer.isActive())
            break;
    }
    return !guard.isNull();
}
