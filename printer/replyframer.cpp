#include "printer/replyframer.h"

#include "printer/printerprotocol.h"

namespace {

const QByteArray CalibrationPrefix = QByteArrayLiteral("scancalibread:");

int lineEndIn(const QByteArray &bytes, int from = 0)
{
    for (int i = from; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' || bytes.at(i) == '\r')
            return i;
    }
    return -1;
}

bool startsWithNoCase(const QByteArray &bytes, const char *prefix)
{
    return bytes.size() >= 2 && qstrnicmp(bytes.constData(), prefix, 2) == 0;
}

// Does `rest` begin like a reply of its own? Only unmistakable beginnings
// count, so that the text of a version or serial number is never cut.
bool beginsReply(const QByteArray &rest)
{
    return startsWithNoCase(rest, "ok") || startsWithNoCase(rest, "e0") || rest.startsWith("j:")
           || rest.startsWith("v:") || rest.startsWith("i:") || rest.startsWith("N:")
           || rest.startsWith(CalibrationPrefix);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the reply at the start of `bytes` ends, or -1 when that is not known
// yet. `lineEnd` is the first line end, or -1.
int replyEnd(const QByteArray &bytes, int lineEnd)
{
    const auto beforeLineEnd = [lineEnd](int at) { return at >= 0 && (lineEnd < 0 || at < lineEnd); };
    if (bytes.startsWith(CalibrationPrefix)) {
        const int open = bytes.indexOf('{');
        if (beforeLineEnd(open)) {
            const int close = bytes.indexOf('}', open);
            if (beforeLineEnd(close))
                return close + 1;
        }
    } else if ((startsWithNoCase(bytes, "ok") || startsWithNoCase(bytes, "e0")) && beginsReply(bytes.mid(2))) {
        return 2;
    } else if (bytes.startsWith('j') && bytes.size() > 6 && isDigit(bytes.at(2)) && isDigit(bytes.at(3))
               && isDigit(bytes.at(4)) && isDigit(bytes.at(5)) && beginsReply(bytes.mid(6))) {
        return 6;
    }
    return lineEnd;
}

}

void ReplyFramer::feed(const QByteArray &bytes)
{
    int from = 0;
    if (m_discarding) {
        from = lineEndIn(bytes);
        if (from < 0)
            return;
        m_discarding = false;
    }
    m_partial.append(bytes.constData() + from, bytes.size() - from);
    cutReplies();
}

void ReplyFramer::cutReplies()
{
    for (;;) {
        int skip = 0;
        while (skip < m_partial.size() && (m_partial.at(skip) == '\n' || m_partial.at(skip) == '\r'))
            ++skip;
        m_partial.remove(0, skip);
        if (m_partial.isEmpty())
            return;

        const int end = replyEnd(m_partial, lineEndIn(m_partial));
        if (end < 0) {
            if (m_partial.size() > printerprotocol::MaxReplyLength) {
                ++m_dropped.overlong;
                m_partial.clear();
                m_discarding = true;
            }
            return;
        }
        if (end > printerprotocol::MaxReplyLength)
            ++m_dropped.overlong;
        else
            push(m_partial.left(end));
        m_partial.remove(0, end);
    }
}

void ReplyFramer::push(const QByteArray &reply)
{
    if (m_replies.size() >= MaxQueued) {
        ++m_dropped.overflow;
        return;
    }
    m_replies.append(reply);
}

void ReplyFramer::flush()
{
    m_discarding = false;
    if (!m_partial.isEmpty())
        push(m_partial);
    m_partial.clear();
}

void ReplyFramer::clear()
{
    m_partial.clear();
    m_replies.clear();
    m_discarding = false;
}

bool ReplyFramer::partialAwaitsBrace() const
{
    return !m_discarding && m_partial.startsWith(CalibrationPrefix) && !m_partial.contains('}');
}

QByteArray ReplyFramer::takeReply()
{
    return m_replies.isEmpty() ? QByteArray() : m_replies.takeFirst();
}

ReplyFramer::Dropped ReplyFramer::takeDropped()
{
    const Dropped dropped = m_dropped;
    m_dropped = Dropped();
    return dropped;
}
