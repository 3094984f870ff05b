#pragma once
// Looking at another process's windows on the test's display: waiting for
// one, taking its picture, finding the titles of its menu bar.
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>

#include <functional>

namespace appwindows {

// The window raised above the others (so that no other window covers it),
// then its picture.
QImage grab(quint32 window);

// A viewable window of the process, other than `except`, whose screen
// geometry `wanted` accepts; 0 after `ms` or once the process ended.
quint32 waitForWindow(const QProcess &app, quint32 except, const std::function<bool(const QRect &)> &wanted,
                      int ms);

// The horizontal centres of the white words on the main window's purple menu
// bar, left to right, in window coordinates.
QList<int> menuTitleCentres(const QImage &shot);

// Opens the menu with the given title (0 the first) of the main window and
// returns the menu's window, 0 when it did not open within `ms`.
quint32 openMenu(const QProcess &app, quint32 window, int title, int ms);

}
