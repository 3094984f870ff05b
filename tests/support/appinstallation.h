#pragma once
// A copy of the application binary beside its own deployment file, with a
// home folder of its own, run as a separate process on the test's display.
// Everything the process writes (all debug categories on) goes to one log
// file; modal windows are answered through the application's modal log.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpressionMatch>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class AppInstallation
{
public:
    // The program and its deployment file are copied from `from`; by
    // default, the folder of the running program.
    explicit AppInstallation(const QString &from = QString());
    // Keeps the process's log among the test artefacts when set.
    ~AppInstallation();
    void keepLogAs(const QString &artefactName) { m_keepLogAs = artefactName; }

    // The program and its deployment file are in place.
    bool isValid() const { return m_valid; }
    QString home() const { return m_root.path() + QStringLiteral("/home"); }
    QString modalLogPath() const { return m_root.path() + QStringLiteral("/modal.log"); }
    QString handoverLogPath() const { return m_root.path() + QStringLiteral("/handover.log"); }

    // Sets "Group/Key" of the deployment file beside the program.
    void setDeployment(const QString &key, const QVariant &value);

    // HOME, the XDG folders inside it, the X display, every debug category,
    // no serial ports, no camera pictures, no hand-over log and the modal log.
    QProcessEnvironment environment() const;

    // Starts the program with the environment; false when it did not start.
    bool start(QProcess &process, const QProcessEnvironment &env);
    // Everything the process wrote so far.
    QByteArray log() const;
    // The last lines of the log that hold `part` (a category name, say), for
    // failure messages that the display's own chatter would drown.
    QByteArray logLines(const QByteArray &part, int count = 30) const;
    // Waits until the log, from its character `from` on (logLength() at
    // some earlier moment), matches `pattern` (a regular expression); the
    // match, or an unmatched one after `ms` or once the process ended.
    QRegularExpressionMatch waitForLog(const QProcess &process, const QString &pattern, int ms, int from = 0) const;
    // The characters the log holds so far.
    int logLength() const { return QString::fromUtf8(log()).size(); }

    // The main window ("Velasca Color") once it is on screen, or 0 after `ms`
    // or when the process ended.
    quint32 waitForMainWindow(const QProcess &process, int ms) const;

    // Asks the window to close and waits for the process to end.
    bool closeAndWait(QProcess &process, quint32 window) const;

    // A close timed by closeTimed(), in milliseconds from its first request.
    struct TimedClose {
        qint64 takenMs = -1;    // the log's "Close button event...."; -1 never
        qint64 endedMs = -1;    // the process's end, or the bound's
        bool delivered = true;  // every request reached the display
    };
    // Asks the window to close, again each second until the program takes
    // the request (one that comes while a box is up is not taken, and the
    // modal log answers a box within a tenth of a second, so a user asks
    // again), and waits up to `ms` for the process to end.
    TimedClose closeTimed(QProcess &process, quint32 window, int ms) const;

private:
    QTemporaryDir m_root;
    bool m_valid = false;
    QString m_keepLogAs;
};

// The text of a file, empty when it cannot be read.
QByteArray fileText(const QString &path);
