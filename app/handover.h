#pragma once
// Hand-overs to the rest of the system and the immediate process end that
// follows them. The application opens files with the desktop's opener and
// starts programs detached; tests record what would have happened instead.
#include <QString>
#include <QStringList>

#include <memory>

class SystemLauncher
{
public:
    virtual ~SystemLauncher() = default;
    // Hands a file to the desktop's opener and waits for the opener to end;
    // false when the opener could not be run or reported a failure.
    virtual bool openWithSystem(const QString &path) = 0;
    // Starts a program that outlives this process; false when it did not start.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

// "xdg-open" for files, QProcess::startDetached for programs.
class DesktopLauncher : public SystemLauncher
{
public:
    bool openWithSystem(const QString &path) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

class ProcessTerminator
{
public:
    virtual ~ProcessTerminator() = default;
    // Ends the process at once with the status; the real one never returns.
    virtual void terminate(int status) = 0;
};

// Writes out the settings files (the program's and the saved user's) and
// flushes the standard streams, then ends the process with `status` without
// running the remaining teardown (the application object's, the static
// objects'): nothing after the call runs, not even the rest of the window's
// construction when it comes there.
[[noreturn]] void endProcessNow(int status);

// Ends the process through endProcessNow.
class ImmediateProcessTerminator : public ProcessTerminator
{
public:
    void terminate(int status) override;
};

// Test stand-ins chosen through the environment: when VELASCA_HANDOVER_LOG
// names a file, hand-overs and process ends are appended to it as lines
// ("open <path>", "start <program> <args...>", "exit <status>"); nothing is
// opened or started, and the process still ends at once with the status.
class RecordingLauncher : public SystemLauncher
{
public:
    explicit RecordingLauncher(QString logPath) : m_logPath(std::move(logPath)) {}
    bool openWithSystem(const QString &path) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;

private:
    QString m_logPath;
};

class RecordingProcessTerminator : public ProcessTerminator
{
public:
    explicit RecordingProcessTerminator(QString logPath) : m_logPath(std::move(logPath)) {}
    void terminate(int status) override;

private:
    QString m_logPath;
};

SystemLauncher &systemLauncher();
ProcessTerminator &processTerminator();
void installSystemLauncher(std::unique_ptr<SystemLauncher> launcher);
void installProcessTerminator(std::unique_ptr<ProcessTerminator> terminator);
