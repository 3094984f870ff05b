#pragma once
// Resident memory of a process, as Linux reports it, for the benchmarks' and
// the tests' peak-memory figures.
#include <QByteArray>
#include <QFile>
#include <QString>

// A "/proc/<pid>/status" figure in kB ("VmRSS", "VmHWM") of this process
// (pid 0) or another one, or -1.
inline long statusKb(const char *key, qint64 pid = 0)
{
    QFile f(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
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
