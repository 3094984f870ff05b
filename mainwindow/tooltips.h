#pragma once
// Tool tips of the main window's picture buttons. Sources are translation
// keys of the "MainWindow" context; the bottom view's key is "Button", which
// every catalogue translates as the bottom direction.
#include <QVector>

namespace tooltips {

struct Entry {
    const char *objectName;
    const char *source;
};

// In the order they are written.
QVector<Entry> table();

}
