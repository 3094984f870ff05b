/*
 * Cuts a device's bytes into lines and words and turns words into numbers, without copying the
 * text on the way. LineReader keeps unread bytes between m_start and m_filled of one buffer;
 * next() looks for a line end there and calls fill() when it finds none. Lines and the tokens
 * splitWords() makes from them point into that buffer, which fill() may shift or reallocate, so
 * they must be used or copied before the following next().
 */
#include "formats/ascii_reader.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <cstring>

namespace asciiread {

namespace {
constexpr int Chunk = 1 << 20;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "+5" is read from the 5, while "+-5" and a lone "+" keep their sign and are then refused by
// from_chars.
const char *skipPlus(const Token &t)
{
    // from_chars takes no leading '+', text files sometimes carry one.
    if (t.size() > 1 && *t.begin == '+' && t.begin[1] != '-' && t.begin[1] != '+')
        return t.begin + 1;
    return t.begin;
}
}

bool Token::equals(const char *text) const
{
    const size_t n = std::strlen(text);
    return size_t(size()) == n && std::memcmp(begin, text, n) == 0;
}

LineReader::LineReader(QIODevice &device)
    : m_device(device)
{
}

QString LineReader::failure() const
{
    // m_lineNumber counts lines already handed out, so the one that broke the limit is the next.
    if (m_lineTooLong)
        return QStringLiteral("line %1 is longer than %2 MiB").arg(m_lineNumber + 1).arg(MaxLineBytes >> 20);
    if (m_readError)
        return QStringLiteral("read error after line %1: %2").arg(m_lineNumber).arg(m_device.errorString());
    return QString();
}

bool LineReader::fill()
{
    if (m_eof)
        return false;
    if (m_filled - m_start >= MaxLineBytes) {
        // The line so far fills the whole allowance and has no end yet.
        m_lineTooLong = true;
        m_eof = true;
        return false;
    }
    // Moves the unfinished line to the front so its space is reused; the ranges may overlap, hence
    // memmove. From here on m_start is 0 and m_filled is below MaxLineBytes, which keeps the chunk
    // computed below positive.
    if (m_start > 0) {
        const int rest = m_filled - m_start;
        std::memmove(m_buffer.data(), m_buffer.constData() + m_start, size_t(rest));
        m_filled = rest;
        m_start = 0;
    }
    // Small files get a small buffer; large ones are read in 1 MiB chunks.
    qint64 chunk = Chunk;
    if (!m_device.isSequential())
        chunk = qBound<qint64>(256, m_device.size() - m_device.pos() + 1, Chunk);
    // Never more than one line's allowance and a chunk: the buffer's size
    // stays far below what an int can count.
    chunk = qMin<qint64>(chunk, MaxLineBytes + 1 - m_filled);
    if (m_buffer.size() - m_filled < chunk)
        m_buffer.resize(m_filled + int(chunk));
    const qint64 got = m_device.read(m_buffer.data() + m_filled, chunk);
    if (got < 0) {
        m_readError = true;
        m_eof = true;
        return false;
    }
    if (got == 0) {
        m_eof = true;
        return false;
    }
    m_filled += int(got);
    return true;
}

bool LineReader::next()
{
    int searchFrom = m_start;
    for (;;) {
        // Fetched anew on each pass, because fill() may have reallocated the buffer.
        const char *base = m_buffer.constData();
        const void *nl = searchFrom < m_filled
            ? std::memchr(base + searchFrom, '\n', size_t(m_filled - searchFrom))
            : nullptr;
        if (nl) {
            const int pos = int(static_cast<const char *>(nl) - base);
            m_line = base + m_start;
            m_length = pos - m_start;
            if (m_length > 0 && m_line[m_length - 1] == '\r')
                --m_length;
            m_start = pos + 1;
            ++m_lineNumber;
            return true;
        }
        // Kept relative to m_start, as fill() may move the line. With 30 bytes searched from
        // offset 100, the line moves to 0 and the search resumes at 30, so a long line is not
        // scanned again from its beginning.
        const int scanned = m_filled - m_start;
        if (!fill()) {
            // After a failure the remaining bytes may be a truncated line, so they are not handed
            // out.
            if (m_start < m_filled && !failed()) {
                // Last line without a line end.
                m_line = m_buffer.constData() + m_start;
                m_length = m_filled - m_start;
                if (m_length > 0 && m_line[m_length - 1] == '\r')
                    --m_length;
                m_start = m_filled;
                ++m_lineNumber;
                return true;
            }
            return false;
        }
        searchFrom = m_start + scanned;
    }
}

void splitWords(const char *begin, const char *end, std::vector<Token> &out)
{
    // Clearing keeps the vector's capacity, so a caller that passes the same one for each line
    // soon stops allocating.
    out.clear();
    const char *p = begin;
    while (p < end) {
        while (p < end && isSpace(*p))
            ++p;
        if (p >= end)
            break;
        const char *start = p;
        while (p < end && !isSpace(*p))
            ++p;
        out.push_back({start, p});
    }
}

bool toDouble(const Token &t, double &value)
{
    const char *b = skipPlus(t);
    double v = 0.0;
    const auto r = std::from_chars(b, t.end, v);
    // from_chars stops at the first character it cannot use, so "1.5x" parses but ends short of
    // t.end. It also accepts "inf" and "nan", which isfinite() turns away. On failure the caller's
    // value is untouched.
    if (r.ec != std::errc() || r.ptr != t.end || b == t.end || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool toFloat(const Token &t, float &value)
{
    double v = 0.0;
    if (!toDouble(t, v))
        return false;
    // A number can fit a double and not a float: 1e39 becomes infinite here and is refused, while
    // 1e-60 becomes 0 and is accepted.
    const float f = float(v);
    if (!std::isfinite(f))
        return false;
    value = f;
    return true;
}

bool toInt64(const Token &t, qint64 &value)
{
    const char *b = skipPlus(t);
    long long v = 0;
    const auto r = std::from_chars(b, t.end, v);
    // A fraction is refused rather than cut off: "3.0" stops at the point.
    if (r.ec != std::errc() || r.ptr != t.end || b == t.end)
        return false;
    value = qint64(v);
    return true;
}

QString portablePath(QString name)
{
    // Only separators change; "." and ".." parts stay in the path for the caller to deal with.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

} // namespace asciiread
