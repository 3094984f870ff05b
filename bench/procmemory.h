#pragma once
// Resident memory of the running process, as Linux reports it, for the
// benchmarks' peak-memory figures.
#include <QByteArray>
#include <QFile>
#include <QString>

// A "/proc/self/status" figure in kB ("VmRSS", "VmHWM"), or -1.
inline long statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Resets the peak-memory mark, so each phase reports its own peak.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
