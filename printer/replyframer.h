#pragma once
// Cuts the bytes that arrive from the printer into replies. A USB serial port
// hands over what it has whenever it has it, so one read can hold half a
// reply or two replies. A reply ends:
//   - at a line end ("\n" or "\r"; the line end itself is dropped, and so are
//     empty lines);
//   - after the closing brace of a calibration reply ("scancalibread:{...}");
//   - after an acknowledgement ("ok", "E0" in any case) or a status reply
//     ("j" and five characters) that another reply follows at once, such as
//     "okj:9800";
//   - when the caller says the line has gone quiet (flush()), for a printer
//     that ends a reply with nothing at all. The caller waits only a short
//     gap when the waiting bytes have a reply's whole shape (partialIsWhole():
//     "ok", "E0", or "j:" and four digits), and a long one otherwise, so that
//     a reply cut into pieces by a busy printer or hub ("j:9", then "800") is
//     read whole.
// Noise before a reply is dropped: control and non-ASCII bytes at its start,
// and anything before a status or calibration reply's unmistakable start
// ("j:" and four digits, "scancalibread:") in the same line.
// Anything longer than the protocol's longest reply is dropped, and so is
// the rest of it up to the next line end or quiet gap. Replies wait in a
// queue of bounded length; what does not fit is dropped.
#include <QByteArray>
#include <QList>

class ReplyFramer
{
public:
    static constexpr int MaxQueued = 64;

    // Takes bytes as they came from the port.
    void feed(const QByteArray &bytes);
    // The line went quiet: whatever waits for its end is one reply.
    void flush();
    // Forgets everything (a new session, a closed port).
    void clear();

    bool hasReply() const { return !m_replies.isEmpty(); }
    QByteArray takeReply();
    // Bytes of an unfinished reply are waiting (the caller starts its quiet
    // gap timer).
    bool hasPartial() const { return !m_partial.isEmpty() || m_discarding; }
    // The bytes waiting have the whole shape of a reply: the caller may end
    // it after a short quiet gap.
    bool partialIsWhole() const;

    // What was dropped since the last call, and resets the counts: replies
    // longer than any reply of the protocol, replies that did not fit into
    // the queue, and runs of noise before a reply.
    struct Dropped {
        int overlong = 0;
        int overflow = 0;
        int noise = 0;
    };
    Dropped takeDropped();

private:
    void cutReplies();
    void dropNoise();
    void push(const QByteArray &reply);

    QByteArray m_partial;
    QList<QByteArray> m_replies;
    // Inside an overlong run: bytes are dropped until a line end or a flush.
    bool m_discarding = false;
    Dropped m_dropped;
};
