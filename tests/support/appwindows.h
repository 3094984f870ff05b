#pragma once
// Looking at another process's windows on the test's display: waiting for
// one, taking its picture, finding the titles of its menu bar.
#include <QColor>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpressionMatch>

#include <functional>

namespace appwindows {

// The window raised above the others (so that no other window covers it),
// then its picture.
QImage grab(quint32 window);

// A viewable window of the process, other than `except`, whose screen
// geometry `wanted` accepts; 0 after `ms` or once the process ended.
quint32 waitForWindow(const QProcess &app, quint32 except, const std::function<bool(const QRect &)> &wanted,
                      int ms);

// The main window ("Velasca Color") of the process once it is on screen, or
// 0 after `ms` or when the process ended.
quint32 waitForMainWindow(const QProcess &app, int ms);

// Asks the window to close and waits for the process to end.
bool closeAndWait(QProcess &app, quint32 window);

// Waits until the text of the file `path` (a process's log), from its
// character `from` on, matches `pattern` (a regular expression); the match,
// or an unmatched one after `ms` or once the process ended.
QRegularExpressionMatch waitForFileText(const QProcess &app, const QString &path, const QString &pattern, int ms,
                                        int from = 0);

// The horizontal centres of the white words on the main window's purple menu
// bar, left to right, in window coordinates.
QList<int> menuTitleCentres(const QImage &shot);

// The window's picture (raised first), kept among the test artefacts as
// `name`; a null picture when it could not be saved.
QImage keepShot(quint32 window, const QString &name);

// The window's picture once `ready` accepts it, taken again every fifth of a
// second for up to `ms` (a view paints a while after its model has loaded,
// later on a busy machine), kept among the test artefacts as `name`. When
// none is accepted the last one taken is kept and returned all the same; a
// null picture when it could not be saved.
QImage keepShotWhen(quint32 window, const QString &name, const std::function<bool(const QImage &)> &ready, int ms);

// The pixels of the picture that `accept` takes.
int countPixels(const QImage &shot, const std::function<bool(const QColor &)> &accept);

// Chooses item `item` of the `count` items of the main window's File menu
// and answers the file dialog that opens with `path`, typed as a user types
// it. Empty when done, else what went wrong.
QString chooseFile(const QProcess &app, quint32 main, int item, int count, const QString &path);

// What the program's view reported ("loaded <file> with N vertices and M
// triangles") for its last load of `fileName`; -1 each when none.
struct LoadedCounts {
    int vertices = -1;
    int triangles = -1;
};
LoadedCounts loadedCounts(const QByteArray &log, const QString &fileName);

// Opens the menu with the given title (0 the first) of the main window and
// returns the menu's window, 0 when it did not open within `ms`.
quint32 openMenu(const QProcess &app, quint32 window, int title, int ms);

}
