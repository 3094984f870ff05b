/*
 * Watches and drives the windows of another process from outside, through X11 calls and pictures
 * of the screen. The functions keep no state between calls; the waiting ones poll against a timer
 * and pause with QTest::qWait, which keeps this process's events running, so that QProcess can
 * notice that the program has ended. The longest path is chooseFile(): openMenu() finds a title in
 * a grabbed picture and clicks it, waitForWindow() finds the menu and later the dialog, and the
 * path is then typed.
 */
#include "support/appwindows.h"

#include "support/testenv.h"
#include "support/x11windows.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace appwindows {

QImage grab(quint32 window)
{
    x11::raise(window);
    // Gives the raised window time to come to the front and repaint; the picture could otherwise
    // show what covered it.
    QTest::qWait(100);
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

quint32 waitForWindow(const QProcess &app, quint32 except, const std::function<bool(const QRect &)> &wanted, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && app.state() == QProcess::Running) {
        // The windows are listed again in each round, since the one waited for may not exist yet
        // when the wait begins.
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            if (w.viewable && w.id != except && wanted(x11::geometry(w.id)))
                return w.id;
        QTest::qWait(50);
    }
    return 0;
}

quint32 waitForMainWindow(const QProcess &app, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && app.state() == QProcess::Running) {
        for (const auto &w : x11::windowsOfProcess(app.processId()))
            // A message box may carry the same title; the main window is the large one.
            if (w.viewable && w.title == QLatin1String("Velasca Color") && x11::geometry(w.id).width() > 800)
                return w.id;
        QTest::qWait(50);
    }
    return 0;
}

bool closeAndWait(QProcess &app, quint32 window)
{
    x11::requestClose(window);
    // A request may be lost while a box is up, so it is repeated after each 2 s without an end, up
    // to ten times; with the last wait below this can take some 50 s.
    for (int i = 0; i < 10 && !app.waitForFinished(2000); ++i)
        x11::requestClose(window);
    // The state is checked first because waitForFinished() also returns false for a process that
    // has already ended.
    return app.state() == QProcess::NotRunning || app.waitForFinished(30000);
}

QRegularExpressionMatch waitForFileText(const QProcess &app, const QString &path, const QString &pattern, int ms,
                                        int from)
{
    const QRegularExpression re(pattern);
    QElapsedTimer clock;
    clock.start();
    QRegularExpressionMatch match;
    auto text = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The text is matched before the time and the process are checked, so even an `ms` of 0 gets
    // one look, and what a process wrote just before ending during the pause is still found.
    while (!(match = re.match(text(), from)).hasMatch() && clock.elapsed() < ms && app.state() == QProcess::Running)
        QTest::qWait(100);
    return match;
}

QList<int> menuTitleCentres(const QImage &shot)
{
    QList<int> centres;
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot.width() / 2; ++x) {
        bool white = false;
        // A column counts as white when any pixel in rows 4 to 23 has all three channels above
        // 200.
        for (int y = 4; y < 24 && !white; ++y) {
            const QColor c(shot.pixel(x, y));
            white = c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
        if (white) {
            // Gaps of up to 8 columns are taken as the space between letters; a wider one starts a
            // new word. White columns within 10 to 40 and 52 to 80 are two words, as 52 - 40 is
            // 12, with centres 25 and 66.
            if (first < 0 || x - last > 8) {
                if (first >= 0)
                    centres << (first + last) / 2;
                first = x;
            }
            last = x;
        }
    }
    // A word is stored only when the next one begins, so the last is still pending here; without
    // any white column first is -1 and the list stays empty.
    if (first >= 0)
        centres << (first + last) / 2;
    return centres;
}

QImage keepShot(quint32 window, const QString &name)
{
    const QImage shot = grab(window);
    return shot.save(testenv::artefactDir() + QLatin1Char('/') + name) ? shot : QImage();
}

QImage keepShotWhen(quint32 window, const QString &name, const std::function<bool(const QImage &)> &ready, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QImage shot = grab(window);
    while (!ready(shot) && clock.elapsed() < ms) {
        QTest::qWait(200);
        shot = grab(window);
    }
    return shot.save(testenv::artefactDir() + QLatin1Char('/') + name) ? shot : QImage();
}

int countPixels(const QImage &shot, const std::function<bool(const QColor &)> &accept)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += accept(QColor(shot.pixel(x, y))) ? 1 : 0;
    return count;
}

QString chooseFile(const QProcess &app, quint32 main, int item, int count, const QString &path)
{
    const quint32 menu = openMenu(app, main, 0, 20000);
    if (!menu)
        return QStringLiteral("the File menu did not open");
    const QRect items = x11::geometry(menu);
    // Aims at the middle of the item, taking all items as equally high: item 1 of 4 in a menu 100
    // high gives 100 * 3 / 8 = 37, inside its band from 25 to 50. Multiplying before dividing
    // keeps the integer rounding small.
    if (!x11::click(QPoint(items.center().x(), items.top() + items.height() * (2 * item + 1) / (2 * count))))
        return QStringLiteral("no click on the menu");
    const quint32 dialog =
        waitForWindow(app, main, [](const QRect &r) { return r.width() > 300 && r.height() > 200; }, 20000);
    if (!dialog)
        return QStringLiteral("no file dialog came");
    // The dialog takes the keys once it has settled with its focus.
    QTest::qWait(500);
    if (!x11::focus(dialog))
        return QStringLiteral("the file dialog took no focus");
    QTest::qWait(200);
    // The newline at the end of the path is there to confirm the dialog, as Enter would.
    return x11::typeText(path + QLatin1Char('\n')) ? QString() : QStringLiteral("the path could not be typed");
}

LoadedCounts loadedCounts(const QByteArray &log, const QString &fileName)
{
    // The name is escaped because its dot would otherwise match any character and could pick up
    // another file's line.
    const QRegularExpression re(QStringLiteral("loaded %1 with (\\d+) vertices and (\\d+) triangles")
                                    .arg(QRegularExpression::escape(fileName)));
    LoadedCounts counts;
    auto it = re.globalMatch(QString::fromUtf8(log));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Each match overwrites the one before, which leaves the counts of the last load.
        counts = {m.captured(1).toInt(), m.captured(2).toInt()};
    }
    return counts;
}

quint32 openMenu(const QProcess &app, quint32 window, int title, int ms)
{
    QList<int> titles;
    QElapsedTimer clock;
    clock.start();
    // Title 2 needs at least three words found, so the loop goes on while the size is not above
    // the index; this also keeps at(title) below in range.
    while ((titles = menuTitleCentres(grab(window))).size() <= title && clock.elapsed() < ms)
        QTest::qWait(100);
    if (titles.size() <= title)
        return 0;
    // The centre is relative to the window, so its top left corner is added to get a screen
    // position; 14 lies in the middle of the rows searched for titles.
    if (!x11::click(x11::geometry(window).topLeft() + QPoint(titles.at(title), 14)))
        return 0;
    // The menu gets only what is left of `ms`: 18500 of 20000 when finding the title took 1500. At
    // 0 waitForWindow() returns 0 without looking.
    const int left = qMax(0, ms - int(clock.elapsed()));
    return waitForWindow(app, window, [](const QRect &r) { return r.height() > 20 && r.height() < 300; }, left);
}

}
