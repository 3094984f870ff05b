#pragma once
// Hostile fixtures as long as their headers claim, made at test time: the
// head is written and the rest of the length is a hole, so a file of
// gigabytes takes no disk space.
#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writeSparseFile(const QString &path, const QByteArray &head, qint64 length)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(head) == head.size() && f.resize(length);
}
