#include "scan/resultfile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace resultfile {

namespace {

// Headers of the results are a few hundred bytes; one that does not end
// within this is no header being written, it is no PLY at all.
constexpr qint64 HeaderLimit = 64 * 1024;

struct Header {
    bool ended = false;
    bool ascii = true;
    qint64 lines = 0;       // data lines the elements need
    qint64 bodyStart = 0;
};

Header readHeader(QFile &file)
{
    Header h;
    while (file.pos() < HeaderLimit) {
        const QByteArray raw = file.readLine(HeaderLimit);
        // A header line without its newline is still being written.
        if (raw.isEmpty() || !raw.endsWith('\n'))
            return h;
        const QByteArray line = raw.trimmed();
        if (line == "end_header") {
            h.ended = true;
            h.bodyStart = file.pos();
            return h;
        }
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.value(0) == "format" && words.value(1).startsWith("binary"))
            h.ascii = false;
        else if (words.value(0) == "element" && words.size() >= 3)
            h.lines += qMax<qint64>(0, words.at(2).toLongLong());
    }
    return h;
}

}

Inspection inspectWithSize(const QString &path)
{
    Inspection seen;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return seen;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return seen;
    seen.size = file.size();
    seen.state = State::Incomplete;
    const Header header = readHeader(file);
    if (!header.ended)
        return seen;
    if (!header.ascii) {
        seen.state = State::Complete;
        return seen;
    }
    // Count the body's complete lines; a last line without its newline is
    // still being written.
    qint64 lines = 0;
    char buffer[1 << 16];
    qint64 n;
    while (lines < header.lines && (n = file.read(buffer, sizeof buffer)) > 0)
        lines += std::count(buffer, buffer + n, '\n');
    if (lines >= header.lines)
        seen.state = State::Complete;
    return seen;
}

State inspect(const QString &path)
{
    return inspectWithSize(path).state;
}

Watch::Verdict Watch::tick(const QString &path, bool callSucceeded)
{
    const Inspection now = inspectWithSize(path);
    const bool grew = now.size > m_last.size;
    m_last = now;
    if (now.state == State::Complete) {
        m_stalledTicks = 0;
        return Verdict::Take;
    }
    if (!callSucceeded || grew) {
        m_stalledTicks = 0;
        return Verdict::Wait;
    }
    return ++m_stalledTicks >= m_patience ? Verdict::GiveUp : Verdict::Wait;
}

}
