#include "view/eventwait.h"

#include <QEventLoop>
#include <QTimer>

void waitProcessingEvents(int milliseconds)
{
    // A local loop sleeps between events instead of spinning.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}
