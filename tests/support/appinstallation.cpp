/*
 * Lays out a temporary folder with a bin and a home folder, runs the copied program from there and
 * follows it through its log. A caller normally takes environment(), adjusts it, passes it to
 * start(), waits for the main window and closes it. The QProcess stays the caller's, while
 * process.log under m_root is the shared channel: start() directs both output streams to it and
 * the log methods read it afresh at each call. Window handling is passed on to appwindows and x11.
 */
#include "support/appinstallation.h"

#include "support/appwindows.h"
#include "support/testenv.h"
#include "support/x11windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

AppInstallation::AppInstallation(const QString &from)
{
    const QString bin = m_root.path() + QStringLiteral("/bin");
    const QString built = from.isEmpty() ? QCoreApplication::applicationDirPath() : from;
    // The chain stops at the first failure, so m_valid is true only when the folders and both
    // copies exist.
    m_valid = m_root.isValid() && QDir().mkpath(bin) && QDir().mkpath(home())
              && QFile::copy(built + QStringLiteral("/VelascaColor"), bin + QStringLiteral("/VelascaColor"))
              && QFile::copy(built + QStringLiteral("/usbids.ini"), bin + QStringLiteral("/usbids.ini"));
}

AppInstallation::~AppInstallation()
{
    if (m_keepLogAs.isEmpty())
        return;
    // The destructor's body runs before m_root is destroyed and removes the folder, so the log can
    // still be read here and copied out.
    QFile out(testenv::artefactDir() + QLatin1Char('/') + m_keepLogAs);
    if (out.open(QIODevice::WriteOnly))
        out.write(log());
}

void AppInstallation::setDeployment(const QString &key, const QVariant &value)
{
    // The temporary QSettings is destroyed at the end of this statement, which writes the value to
    // disk before a later start() reads it.
    QSettings(m_root.path() + QStringLiteral("/bin/usbids.ini"), QSettings::IniFormat).setValue(key, value);
}

QProcessEnvironment AppInstallation::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home());
    env.insert("XDG_CONFIG_HOME", home() + "/.config");
    env.insert("XDG_DATA_HOME", home() + "/.local/share");
    env.insert("XDG_CACHE_HOME", home() + "/.cache");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LOGGING_RULES", "*.debug=true");
    env.insert("VELASCA_SERIAL_PORTS", "");
    env.insert("VELASCA_MODAL_LOG", modalLogPath());
    // Removed because the copy of the system environment may carry them over from the test's own
    // process; a test that wants one inserts it afterwards.
    env.remove("VELASCA_MODAL_LOG_SPARE");
    env.remove("VELASCA_HANDOVER_LOG");
    env.remove("VELASCA_CAMERA_PICTURES");
    return env;
}

bool AppInstallation::start(QProcess &process, const QProcessEnvironment &env)
{
    const QString logPath = m_root.path() + QStringLiteral("/process.log");
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(logPath);
    // Standard output empties the file at each start; standard error must append, or opening it
    // would truncate the same file again.
    process.setStandardErrorFile(logPath, QIODevice::Append);
    process.start(m_root.path() + QStringLiteral("/bin/VelascaColor"), QStringList());
    return process.waitForStarted();
}

QByteArray AppInstallation::log() const
{
    return fileText(m_root.path() + QStringLiteral("/process.log"));
}

QByteArray AppInstallation::logLines(const QByteArray &part, int count) const
{
    QList<QByteArray> lines;
    for (const QByteArray &line : log().split('\n'))
        if (line.contains(part))
            lines << line;
    // With 50 matching lines and a count of 30, the list is cut from index 20; with only 10 the
    // start is held at 0 and all are returned.
    return lines.mid(qMax(0, lines.size() - count)).join('\n');
}

QRegularExpressionMatch AppInstallation::waitForLog(const QProcess &process, const QString &pattern, int ms,
                                                    int from) const
{
    return appwindows::waitForFileText(process, m_root.path() + QStringLiteral("/process.log"), pattern, ms, from);
}

quint32 AppInstallation::waitForMainWindow(const QProcess &process, int ms) const
{
    return appwindows::waitForMainWindow(process, ms);
}

bool AppInstallation::closeAndWait(QProcess &process, quint32 window) const
{
    return appwindows::closeAndWait(process, window);
}

AppInstallation::TimedClose AppInstallation::closeTimed(QProcess &process, quint32 window, int ms) const
{
    TimedClose close;
    QElapsedTimer clock;
    clock.start();
    int requests = 0;
    while (clock.elapsed() < ms && process.state() != QProcess::NotRunning) {
        // Requests fall due at 0, 1000, 2000 ms and so on, and stop once the log shows that one
        // was taken.
        if (close.takenMs < 0 && clock.elapsed() >= requests * 1000) {
            // requestClose() stands first so that it is still called after an earlier failure; the
            // other order would skip it once delivered is false.
            close.delivered = x11::requestClose(window) && close.delivered;
            ++requests;
        }
        // The whole log is searched, so a close event logged before this call would count as taken
        // at once.
        if (close.takenMs < 0 && log().contains("Close button event...."))
            close.takenMs = clock.elapsed();
        process.waitForFinished(5);
    }
    // When the time runs out this is about `ms`, and only the state of the process tells that from
    // a real end.
    close.endedMs = clock.elapsed();
    return close;
}

QByteArray fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
