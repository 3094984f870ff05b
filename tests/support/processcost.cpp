#include "support/processcost.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <sys/resource.h>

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

LogTally::LogTally()
{
    QMutexLocker lock(&s_mutex);
    s_capture = this;
    m_previous = qInstallMessageHandler(keepMessage);
}

LogTally::~LogTally()
{
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&s_mutex);
    s_capture = nullptr;
}

}
