/*
 * Passes files and programs to the desktop and ends the process, through two replaceable objects.
 * Each is created on first request, as the recording kind when the environment names a log file
 * and the real kind otherwise, unless one was installed beforehand. Both terminators finish in
 * endProcessNow().
 */
#include "app/handover.h"

#include "app/settings.h"
#include "online/usercache.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {
// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
std::unique_ptr<SystemLauncher> &currentLauncher()
{
    static std::unique_ptr<SystemLauncher> launcher;
    return launcher;
}

std::unique_ptr<ProcessTerminator> &currentTerminator()
{
    static std::unique_ptr<ProcessTerminator> terminator;
    return terminator;
}

QString handoverLogPath()
{
    return qEnvironmentVariable("VELASCA_HANDOVER_LOG");
}

// The file is opened and closed for each line, so the line is written out before the process ends.
// If it cannot be opened, the line is dropped silently.
void appendLine(const QString &path, const QString &line)
{
    QFile f(path);
    if (f.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&f) << line << '\n';
}
}

bool DesktopLauncher::openWithSystem(const QString &path)
{
    // The path goes as one argument, never through a shell.
    return QProcess::execute(QStringLiteral("xdg-open"), {path}) == 0;
}

bool DesktopLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

void endProcessNow(int status)
{
    // _Exit runs no destructors, so unsaved settings would be lost without this sync. Either
    // pointer may still be null early in start-up.
    for (QSettings *store : {HLVScanConfig, UserInfo}) {
        if (store)
            store->sync();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

void ImmediateProcessTerminator::terminate(int status)
{
    endProcessNow(status);
}

bool RecordingLauncher::openWithSystem(const QString &path)
{
    appendLine(m_logPath, QStringLiteral("open ") + path);
    return true;
}

bool RecordingLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    appendLine(m_logPath, QStringLiteral("start ") + (QStringList{program} + arguments).join(QLatin1Char(' ')));
    return true;
}

void RecordingProcessTerminator::terminate(int status)
{
    // Must come first, because endProcessNow() does not return.
    appendLine(m_logPath, QStringLiteral("exit ") + QString::number(status));
    // As the real end: an exit of the event loop would not end a hand-over
    // made while the window is still being built, before the loop runs.
    endProcessNow(status);
}

SystemLauncher &systemLauncher()
{
    auto &launcher = currentLauncher();
    if (!launcher) {
        const QString log = handoverLogPath();
        if (!log.isEmpty())
            launcher = std::make_unique<RecordingLauncher>(log);
        else
            launcher = std::make_unique<DesktopLauncher>();
    }
    return *launcher;
}

ProcessTerminator &processTerminator()
{
    auto &terminator = currentTerminator();
    if (!terminator) {
        const QString log = handoverLogPath();
        if (!log.isEmpty())
            terminator = std::make_unique<RecordingProcessTerminator>(log);
        else
            terminator = std::make_unique<ImmediateProcessTerminator>();
    }
    return *terminator;
}

// Destroys the previous launcher, so references obtained from systemLauncher() before this call
// become invalid. Installing null makes the next request choose again from the environment.
void installSystemLauncher(std::unique_ptr<SystemLauncher> launcher)
{
    currentLauncher() = std::move(launcher);
}

void installProcessTerminator(std::unique_ptr<ProcessTerminator> terminator)
{
    currentTerminator() = std::move(terminator);
}
