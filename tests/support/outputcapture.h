#pragma once
// While it lives, collects what the code under test writes: the messages of
// the logging categories, with their category names, and whatever reaches
// the process's standard output (its descriptor points at a temporary file
// meanwhile). One at a time; unlike logcapture.h it keeps nothing beyond its
// scope and leaves the category filter rules as the test set them.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

class OutputCapture
{
public:
    struct Line {
        QString category;
        QString text;
    };

    OutputCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&OutputCapture::handle);
        std::fflush(stdout);
        m_savedStdout = ::dup(STDOUT_FILENO);
        if (m_stdout.open())
            ::dup2(m_stdout.handle(), STDOUT_FILENO);
    }

    ~OutputCapture()
    {
        restoreStdout();
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    const QList<Line> &lines() const { return m_lines; }

    bool has(const QString &category, const QString &text) const
    {
        for (const Line &l : m_lines) {
            if (l.category == category && l.text == text)
                return true;
        }
        return false;
    }

    int countIn(const QString &category) const
    {
        int n = 0;
        for (const Line &l : m_lines)
            n += l.category == category;
        return n;
    }

    // Everything written to standard output so far; ends the redirection.
    QByteArray standardOutput()
    {
        restoreStdout();
        QFile f(m_stdout.fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

private:
    static OutputCapture *&current()
    {
        static OutputCapture *capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (OutputCapture *c = current())
            c->m_lines.append({QString::fromLatin1(context.category ? context.category : ""), text});
    }

    void restoreStdout()
    {
        if (m_savedStdout < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_savedStdout, STDOUT_FILENO);
        ::close(m_savedStdout);
        m_savedStdout = -1;
    }

    QtMessageHandler m_previous = nullptr;
    QTemporaryFile m_stdout;
    int m_savedStdout = -1;
    QList<Line> m_lines;
};
