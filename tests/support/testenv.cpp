/*
 * Gives tests their data and artefact folders and the deployment identifiers, and splits log
 * messages by thread. The installed handler forwards the main thread's messages to the handler it
 * replaced and prints the others itself.
 */
#include "support/testenv.h"

#include "app/deployment.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <cstdio>

namespace testenv {

namespace {

QtMessageHandler testLog = nullptr;
QMutex workerMessages;

void routeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no main thread to compare with, so the message is
    // forwarded whichever thread sent it.
    if (!app || QThread::currentThread() == app->thread()) {
        if (testLog)
            testLog(type, context, message);
        return;
    }
    QMutexLocker locker(&workerMessages);
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}

void keepWorkerThreadMessagesOffTheTestLog()
{
    // Call once: a second call would store routeMessage as its own target and recurse.
    testLog = qInstallMessageHandler(routeMessage);
}

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("VELASCA_TEST_DATA"));
}

QString artefactDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artefacts");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

bool loadBuildDeployment()
{
    return loadDeploymentSettings(QCoreApplication::applicationDirPath() + QStringLiteral("/usbids.ini")).ok;
}

}
