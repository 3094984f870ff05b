#pragma once
// Real numbers as the model writers put them in text: at most six significant
// digits, trailing zeros dropped, exponent form below 1e-4 and from 1e6 on
// ("0.5", "100", "1.23457e+06", "1e-05"), exactly as printf's %.6g.
#include <QByteArray>
#include <charconv>

namespace realfmt {

// Longest text put() writes ("-1.23457e-308").
constexpr int MaxChars = 16;

// Writes v at p and returns the end of what it wrote.
char *put(char *p, double v);

// Writes an unsigned decimal number at p and returns the end.
inline char *put(char *p, unsigned long long v)
{
    return std::to_chars(p, p + 24, v).ptr;
}

inline void append(QByteArray &out, double v)
{
    char buf[32];
    out.append(buf, int(put(buf, v) - buf));
}

} // namespace realfmt

// A text file built in memory a block at a time: lines are written straight
// into the block through a pointer, and the block is handed on once it is
// full. No temporary string per number.
class TextBlock
{
public:
    explicit TextBlock(int blockSize = 1 << 20)
        : m_blockSize(blockSize)
    {
        m_bytes.resize(blockSize + Slack);
    }

    // Write position with room for at least Slack bytes (one line).
    char *at() { return m_bytes.data() + m_used; }
    // The line written up to `end` is part of the text.
    void advance(const char *end) { m_used = int(end - m_bytes.constData()); }
    bool full() const { return m_used >= m_blockSize; }
    const char *data() const { return m_bytes.constData(); }
    int size() const { return m_used; }
    void clear() { m_used = 0; }

    // Room one line may take: a vertex line with colour or a face line.
    static constexpr int Slack = 512;

private:
    QByteArray m_bytes;
    int m_blockSize;
    int m_used = 0;
};
