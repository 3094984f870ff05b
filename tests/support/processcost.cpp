/*
 * Reads what a process costs from the kernel and catches its log messages. The time and wait
 * functions keep no state, so the cost of a step is the difference of two readings. LogTally
 * installs a message handler that, under a mutex, appends to the tally a shared pointer names,
 * until its destructor puts the previous handler back.
 */
#include "support/processcost.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

namespace processcost {

namespace {
LogTally *s_capture = nullptr;
// Worker threads of the code under test log too.
QMutex s_mutex;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&s_mutex);
    if (s_capture) {
        s_capture->lines << message;
        s_capture->bytes += message.size() + 1;
    }
}
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double cpuMsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which may hold blanks, in brackets.
    const QByteArray line = stat.readAll();
    // The split starts at field 3 of the line, so field n stands at index n - 3: utime at 11,
    // stime at 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the whole line, in clock ticks.
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    return ticks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

qint64 mainThreadWaitsOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // Matching the line's start keeps out "nonvoluntary_ctxt_switches:", which contains the
        // same text.
        if (line.startsWith("voluntary_ctxt_switches:")) {
            bool ok = false;
            const qint64 count = line.mid(line.indexOf(':') + 1).trimmed().toLongLong(&ok);
            return ok ? count : -1;
        }
    }
    return -1;
}

LogTally::LogTally()
{
    QMutexLocker lock(&s_mutex);
    s_capture = this;
    m_previous = qInstallMessageHandler(keepMessage);
}

LogTally::~LogTally()
{
    qInstallMessageHandler(m_previous);
    // A thread still waiting in keepMessage() finds the pointer null after this and drops its
    // message.
    QMutexLocker lock(&s_mutex);
    s_capture = nullptr;
}

}
