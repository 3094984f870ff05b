#pragma once
#include <QGuiApplication>
#include <QtTest>
// Finding and closing the windows of another process on the X display, the
// way a window manager's close button does (WM_DELETE_WINDOW).
#include <QList>
#include <QRect>
#include <QString>

namespace x11 {

struct TopLevelWindow {
    quint32 id = 0;
    QString title;
    bool viewable = false;
    // WM_TRANSIENT_FOR: the window the window manager keeps it above; 0 for none.
    quint32 transientFor = 0;
};

// Top-level windows whose _NET_WM_PID is `pid`; empty without a display.
QList<TopLevelWindow> windowsOfProcess(qint64 pid);

// Keeps one connection to the display open until the process ends. An X
// server resets when its last client leaves, and a program that connects
// during the reset fails to start; a test that starts programs one after
// another holds the display open in between.
bool holdDisplayOpen();

// For a test function that starts the program: skips it without an X
// display (the program needs one) and holds the display open.
#define X11_REQUIRE_DISPLAY_FOR_PROGRAMS()                                              \
    do {                                                                                \
        if (QGuiApplication::platformName() != QLatin1String("xcb"))                    \
            QSKIP("needs an X display");                                                \
        QVERIFY(x11::holdDisplayOpen());                                                \
    } while (false)

// Asks the window to close through WM_PROTOCOLS / WM_DELETE_WINDOW.
bool requestClose(quint32 window);

// The window's place on the screen (root coordinates); empty when unknown.
QRect geometry(quint32 window);

// Presses and releases the left button at a screen position, as a person's
// mouse does (XTEST), then leaves the pointer in the screen's far corner so
// that it rests over no window of this or another test.
bool click(const QPoint &screenPosition);

// Presses the left button at `from`, moves to `to` in `steps` steps and
// releases it there, as a person drags; the pointer stays there (where it
// rests can matter, as for the side the slice tool keeps).
bool drag(const QPoint &from, const QPoint &to, int steps = 10);

// Gives the window the keyboard focus, as a window manager does on a click.
bool focus(quint32 window);

// Types ASCII text on the keyboard (XTEST), with Shift where the keyboard
// map needs it, into whichever window has the keyboard focus; "\t" is Tab, "\n" Return.
// False when a character has no key.
bool typeText(const QString &text);

// Puts the window above its siblings, so that a picture taken of the screen
// shows it and not another test's window lying over it.
bool raise(quint32 window);

}
