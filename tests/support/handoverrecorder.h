#pragma once
// Stand-ins for the desktop's opener, the detached start of a program and the
// immediate process end, for tests inside one process: each call is
// recorded, answers as the test says, and nothing runs or ends.
#include "app/handover.h"

#include <QList>
#include <QStringList>

#include <memory>

struct HandoverRecord {
    QStringList opened;               // files handed to the opener
    QList<QStringList> started;       // program, then its arguments
    QList<int> exits;                 // statuses the process would have ended with
    bool openSucceeds = true;
    bool startSucceeds = true;
};

class RecordingTestLauncher : public SystemLauncher
{
public:
    explicit RecordingTestLauncher(HandoverRecord *r) : m_r(r) {}
    bool openWithSystem(const QString &path) override
    {
        m_r->opened << path;
        return m_r->openSucceeds;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        m_r->started << (QStringList{program} + arguments);
        return m_r->startSucceeds;
    }

private:
    HandoverRecord *m_r;
};

class RecordingTestTerminator : public ProcessTerminator
{
public:
    explicit RecordingTestTerminator(HandoverRecord *r) : m_r(r) {}
    void terminate(int status) override { m_r->exits << status; }

private:
    HandoverRecord *m_r;
};

// Installs both stand-ins over the record, for the rest of the process.
inline void recordHandovers(HandoverRecord *record)
{
    installSystemLauncher(std::make_unique<RecordingTestLauncher>(record));
    installProcessTerminator(std::make_unique<RecordingTestTerminator>(record));
}
