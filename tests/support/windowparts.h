#pragma once
// The window's own objects that carry a name (its status, start and banner
// timers, its view-button mapper), found by that name as any code outside
// the window could find them.
#include <QObject>
#include <QString>

#include <memory>

template <class T>
T *windowPart(const QObject *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

template <class T>
T *windowPart(const QObject &w, const char *name)
{
    return windowPart<T>(&w, name);
}

template <class T, class W>
T *windowPart(const std::unique_ptr<W> &w, const char *name)
{
    return windowPart<T>(w.get(), name);
}
