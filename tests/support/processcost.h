#pragma once
// What the test process spends: processor time, and what it writes to the
// log (a capture that keeps the messages instead of printing them).
#include <QStringList>
#include <QtGlobal>

namespace processcost {

// User and system time of this process so far, in milliseconds.
double cpuMs();

// The same of another process (from /proc); -1 when it cannot be read.
double cpuMsOf(qint64 pid);

// How often the main thread of another process has gone to sleep waiting (its
// voluntary context switches, from /proc): each time its event loop had
// nothing to do until the next timer or event. A load that slows the process
// leaves this count as it is; a timer that keeps firing raises it. -1 when
// it cannot be read.
qint64 mainThreadWaitsOf(qint64 pid);

// Takes over the message handler for its lifetime and keeps every message.
class LogTally
{
public:
    LogTally();
    ~LogTally();
    LogTally(const LogTally &) = delete;
    LogTally &operator=(const LogTally &) = delete;

    QStringList lines;
    qint64 bytes = 0;

private:
    QtMessageHandler m_previous = nullptr;
};

}
