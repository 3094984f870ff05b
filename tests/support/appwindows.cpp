#include "support/appwindows.h"

#include "support/x11windows.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

namespace appwindows {

QImage grab(quint32 window)
{
    x11::raise(window);
    QTest::qWait(100);
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

quint32 waitForWindow(const QProcess &app, quint32 except, const std::function<bool(const QRect &)> &wanted, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && app.state() == QProcess::Running) {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && w.id != except && wanted(x11::geometry(w.id)))
                return w.id;
        QTest::qWait(50);
    }
    return 0;
}

QList<int> menuTitleCentres(const QImage &shot)
{
    QList<int> centres;
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot.width() / 2; ++x) {
        bool white = false;
        for (int y = 4; y < 24 && !white; ++y) {
            const QColor c(shot.pixel(x, y));
            white = c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
        if (white) {
            if (first < 0 || x - last > 8) {
                if (first >= 0)
                    centres << (first + last) / 2;
                first = x;
            }
            last = x;
        }
    }
    if (first >= 0)
        centres << (first + last) / 2;
    return centres;
}

quint32 openMenu(const QProcess &app, quint32 window, int title, int ms)
{
    QList<int> titles;
    QElapsedTimer clock;
    clock.start();
    while ((titles = menuTitleCentres(grab(window))).size() <= title && clock.elapsed() < ms)
        QTest::qWait(100);
    if (titles.size() <= title)
        return 0;
    if (!x11::click(x11::geometry(window).topLeft() + QPoint(titles.at(title), 14)))
        return 0;
    const int left = qMax(0, ms - int(clock.elapsed()));
    return waitForWindow(app, window, [](const QRect &r) { return r.height() > 20 && r.height() < 300; }, left);
}

}
