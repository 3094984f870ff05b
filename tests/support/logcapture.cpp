/*
 * Puts a Qt message handler in front of the one already installed and collects the messages in a
 * list behind a mutex, as any thread may log. start() is meant to run once, since a second call
 * would make the handler its own predecessor.
 */
#include "support/logcapture.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

namespace logcapture {

namespace {
QtMessageHandler previous = nullptr;
QMutex lock;
QStringList &store()
{
    static QStringList all;
    return all;
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        // Released before forwarding, so other threads can record meanwhile.
        QMutexLocker locker(&lock);
        store() << QString::fromLatin1(context.category ? context.category : "default") + QStringLiteral(": ") + message;
    }
    // Debug lines are kept only; the rest still reaches the test log.
    if (previous && type != QtDebugMsg && type != QtInfoMsg)
        previous(type, context, message);
}
}

void start()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    previous = qInstallMessageHandler(handler);
}

QStringList messages()
{
    QMutexLocker locker(&lock);
    return store();
}

QStringList containing(const QString &needle)
{
    QStringList found;
    const QStringList all = messages();
    for (const QString &m : all)
        if (m.contains(needle))
            found << m;
    return found;
}

}
