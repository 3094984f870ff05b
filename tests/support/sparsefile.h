#pragma once
// Hostile fixtures as long as their headers claim, made at test time: the
// head is written and the rest of the length is a hole, so a file of
// gigabytes takes no disk space. A text file of that size is streamed
// instead: its lines are made as they are read.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <cstring>

inline bool writeSparseFile(const QString &path, const QByteArray &head, qint64 length)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(head) == head.size() && f.resize(length);
}

// Reads as `head` followed by `line` repeated `count` times.
class StreamedTextFile : public QIODevice
{
public:
    StreamedTextFile(const QByteArray &head, const QByteArray &line, qint64 count)
        : m_head(head)
        , m_line(line)
        , m_size(head.size() + line.size() * count)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 at = pos();
        qint64 done = 0;
        while (done < maxSize && at < m_size) {
            const QByteArray &piece = at < m_head.size() ? m_head : m_line;
            const qint64 offset = at < m_head.size() ? at : (at - m_head.size()) % m_line.size();
            const qint64 n = qMin(maxSize - done, qMin(piece.size() - offset, m_size - at));
            std::memcpy(data + done, piece.constData() + offset, size_t(n));
            done += n;
            at += n;
        }
        return done;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    QByteArray m_line;
    qint64 m_size;
};
