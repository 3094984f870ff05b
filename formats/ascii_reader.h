#pragma once
// Allocation-free reading of text model files: a buffered line reader over a
// QIODevice and whitespace tokenising with locale-independent number parsing.
#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

namespace asciiread {

struct Token {
    const char *begin;
    const char *end;

    int size() const { return int(end - begin); }
    bool equals(const char *text) const;
    QByteArray bytes() const { return QByteArray(begin, size()); }
};

// Longest line a model file may hold. Real lines are a few dozen bytes; the
// bound keeps a file without line ends (a run of zero bytes) from growing the
// buffer without end.
constexpr int MaxLineBytes = 16 << 20;

// Reads a device line by line; line ends (LF, CRLF) are removed. The line
// stays valid until the next call. next() is false at the end of the device
// and after a failure, which failed() and failure() then tell.
class LineReader
{
public:
    explicit LineReader(QIODevice &device);
    bool next();
    const char *begin() const { return m_line; }
    const char *end() const { return m_line + m_length; }
    QByteArray text() const { return QByteArray(m_line, m_length); }
    qint64 lineNumber() const { return m_lineNumber; }
    bool readError() const { return m_readError; }
    bool lineTooLong() const { return m_lineTooLong; }
    bool failed() const { return m_readError || m_lineTooLong; }
    // The cause of a failure ("read error after line 12: ...", "line 3 is
    // longer than 16 MiB"); empty without one.
    QString failure() const;

private:
    bool fill();

    QIODevice &m_device;
    QByteArray m_buffer;
    int m_start = 0;
    int m_filled = 0;
    bool m_eof = false;
    bool m_readError = false;
    bool m_lineTooLong = false;
    const char *m_line = nullptr;
    int m_length = 0;
    qint64 m_lineNumber = 0;
};

// Splits at runs of white space; empty words are dropped.
void splitWords(const char *begin, const char *end, std::vector<Token> &out);

// Whole-word number parsing in the C locale ("1.5", "-2e-3"); false for an
// empty word, trailing junk, or a value outside the type. Non-finite values
// ("nan", "inf") are refused too: no model coordinate may be one.
bool toDouble(const Token &t, double &value);
bool toFloat(const Token &t, float &value);
bool toInt64(const Token &t, qint64 &value);

// A file name as a model file names it, with the folder separators of any
// system ("textures\\skin.png", ".\\tex.jpg") read as '/'.
QString portablePath(QString name);

} // namespace asciiread
