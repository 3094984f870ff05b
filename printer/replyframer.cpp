/*
 * Collects incoming bytes in one buffer and cuts finished replies from its front into a queue.
 * Each feed appends and then loops: strip line ends and noise, find where the first reply ends,
 * queue it, go on with the rest. When no end is known the bytes stay for the next feed or for a
 * flush, which takes them as they are. An overlong run switches to discarding, during which the
 * buffer stays empty, and losses are only counted until the caller fetches the counts.
 */
#include "printer/replyframer.h"

#include "printer/printerprotocol.h"

namespace {

const QByteArray CalibrationPrefix = QByteArrayLiteral("scancalibread:");

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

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
    // Compares two characters only, so the prefix must be two long; the size test keeps a single
    // byte from matching.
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

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Control bytes (but line ends) and anything beyond ASCII: no reply begins so.
bool isNoise(char c)
{
    const uchar u = uchar(c);
    return (u < 0x20 && !isLineEnd(c)) || u >= 0x7f;
}

// "j", any character, four digits, at `at`.
bool statusShapeAt(const QByteArray &bytes, int at)
{
    if (at + 6 > bytes.size() || bytes.at(at) != 'j')
        return false;
    for (int i = at + 2; i < at + 6; ++i) {
        if (!isDigit(bytes.at(i)))
            return false;
    }
    return true;
}

// Where a status reply ("j:" and four digits) or a calibration reply starts
// after the first byte and before `length`; -1 when none does.
int unmistakableStart(const QByteArray &bytes, int length)
{
    for (int i = 1; i < length; ++i) {
        // The whole shape must fit before `length`, so digits beyond the line end are not counted
        // in.
        if (bytes.at(i) == 'j' && i + 6 <= length && bytes.at(i + 1) == ':' && statusShapeAt(bytes, i))
            return i;
        if (i + CalibrationPrefix.size() <= length && bytes.mid(i, CalibrationPrefix.size()) == CalibrationPrefix)
            return i;
    }
    return -1;
}

// Where the reply at the start of `bytes` ends, or -1 when that is not known
// yet. `lineEnd` is the first line end, or -1.
int replyEnd(const QByteArray &bytes, int lineEnd)
{
    // A brace behind the first line end belongs to a later reply and must not close this one.
    const auto beforeLineEnd = [lineEnd](int at) { return at >= 0 && (lineEnd < 0 || at < lineEnd); };
    if (bytes.startsWith(CalibrationPrefix)) {
        const int open = bytes.indexOf('{');
        if (beforeLineEnd(open)) {
            const int close = bytes.indexOf('}', open);
            if (beforeLineEnd(close))
                return close + 1;
        }
    } else if ((startsWithNoCase(bytes, "ok") || startsWithNoCase(bytes, "e0")) && beginsReply(bytes.mid(2))) {
        // "okj:9800" is cut after 2 bytes and leaves "j:9800" for the next pass. A bare "ok" does
        // not get here, since nothing follows it yet; it waits for a line end or a flush.
        return 2;
    } else if (bytes.size() > 6 && statusShapeAt(bytes, 0) && beginsReply(bytes.mid(6))) {
        return 6;
    }
    return lineEnd;
}

}

void ReplyFramer::feed(const QByteArray &bytes)
{
    int from = 0;
    if (m_discarding) {
        // The line end found is kept in what is appended; cutReplies strips it like any leading
        // one.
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
        while (skip < m_partial.size() && isLineEnd(m_partial.at(skip)))
            ++skip;
        m_partial.remove(0, skip);
        dropNoise();
        if (m_partial.isEmpty())
            return;
        // Dropping noise can bring a line end to the front, as in a control byte followed by "\n".
        // Going round again strips it; otherwise the end would be 0, an empty reply would be
        // queued and the loop would remove nothing and never finish.
        if (isLineEnd(m_partial.at(0)))
            continue;

        const int end = replyEnd(m_partial, lineEndIn(m_partial));
        if (end < 0) {
            if (m_partial.size() > printerprotocol::MaxReplyLength) {
                ++m_dropped.overlong;
                m_partial.clear();
                m_discarding = true;
            }
            return;
        }
        // Here the end of the overlong reply is already in the buffer, so it is removed whole and
        // discarding is not needed.
        if (end > printerprotocol::MaxReplyLength)
            ++m_dropped.overlong;
        else
            push(m_partial.left(end));
        m_partial.remove(0, end);
    }
}

void ReplyFramer::dropNoise()
{
    int skip = 0;
    while (skip < m_partial.size() && isNoise(m_partial.at(skip)))
        ++skip;
    m_partial.remove(0, skip);
    bool dropped = skip > 0;
    if (!m_partial.isEmpty() && !beginsReply(m_partial)) {
        const int lineEnd = lineEndIn(m_partial);
        const int start = unmistakableStart(m_partial, lineEnd < 0 ? m_partial.size() : lineEnd);
        if (start > 0) {
            m_partial.remove(0, start);
            dropped = true;
        }
    }
    // Counts once per call, even when both leading noise bytes and text before a later start were
    // removed.
    if (dropped)
        ++m_dropped.noise;
}

void ReplyFramer::push(const QByteArray &reply)
{
    // A full queue keeps the older replies and loses the new one.
    if (m_replies.size() >= MaxQueued) {
        ++m_dropped.overflow;
        return;
    }
    m_replies.append(reply);
}

void ReplyFramer::flush()
{
    // While discarding the buffer is empty, so a flush then just ends the discarding and queues
    // nothing.
    m_discarding = false;
    if (!m_partial.isEmpty())
        push(m_partial);
    m_partial.clear();
}

void ReplyFramer::clear()
{
    // The dropped counts survive a clear; only takeDropped resets them.
    m_partial.clear();
    m_replies.clear();
    m_discarding = false;
}

bool ReplyFramer::partialIsWhole() const
{
    if (m_discarding)
        return false;
    if (m_partial.size() == 2)
        return startsWithNoCase(m_partial, "ok") || startsWithNoCase(m_partial, "e0");
    return m_partial.size() == 6 && statusShapeAt(m_partial, 0);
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
