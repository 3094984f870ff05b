#pragma once
// A time and a size for every reply of the online services, so that a
// server that never answers, trickles or sends without end costs a bounded
// wait and a bounded amount of memory, and ends in the path of a failed
// request. The log gets a reply's path, status and size, never its body.
#include "online/transferpace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkReply;
class QUrl;
class QTimer;

namespace online {

// What the user is told when a service did not answer (not reached, timed
// out, an error status, a reply that is not the service's): the system's own
// words, the same in every language.
inline constexpr char ServiceUnavailableText[] = "Oops! Online service is not available. Please try again later!";

struct TransferLimits {
    // A reply read whole (account replies, the update check, the member's
    // picture, the installer's redirect) must be complete within this.
    int replyTimeoutMs = 30000;
    // A download ends when fewer than stallMinBytes came in the last
    // stallTimeoutMs: a trickle is ended as a stall is.
    int stallTimeoutMs = 30000;
    qint64 stallMinBytes = 64 * 1024;
    // The largest JSON reply taken; longer ones are refused unread.
    qint64 maxJsonReplyBytes = 1024 * 1024;
    // The largest installer taken, whatever its announced length.
    qint64 maxInstallerBytes = qint64(1) << 30;
};

// The limits in force; tests shorten them.
TransferLimits &transferLimits();

enum class ReplyFault {
    None,
    TimedOut, // no complete reply within its time, or a download too slow
    TooLarge, // announced or received beyond its size
};

class ReplyLimits : public QObject
{
    Q_OBJECT

public:
    // A reply read whole once it has finished: aborted when its body,
    // announced or received, grows beyond maxBytes, or when it has not
    // finished within transferLimits().replyTimeoutMs. Its read buffer holds
    // at most a byte more than maxBytes.
    static ReplyLimits *limitWhole(QNetworkReply *reply, qint64 maxBytes);
    // A reply that its reader takes as it arrives: aborted beyond maxBytes,
    // or when fewer than transferLimits().stallMinBytes came in the last
    // stallTimeoutMs (measured on the monotonic clock, after what has already
    // arrived is counted); its read buffer is small, so a slow reader holds
    // back the network, not memory.
    static ReplyLimits *limitStreamed(QNetworkReply *reply, qint64 maxBytes);

    // Why the reply was aborted by its limits, or None.
    static ReplyFault faultOf(const QNetworkReply *reply);

private:
    ReplyLimits(QNetworkReply *reply, qint64 maxBytes);
    void check(qint64 received, qint64 announced);
    void checkPace();
    void end(ReplyFault fault);

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    QTimer *m_timer;
    QElapsedTimer m_clock;
    std::unique_ptr<TransferPace> m_pace; // streamed replies only
    bool m_paceRecheckDue = false;
    ReplyFault m_fault = ReplyFault::None;
};

// An address as the log shows it: scheme, host, port and path, without the
// user and password, the query or the fragment (a download service's query
// carries its signature, an account request's what identifies the user).
QString addressForLog(const QUrl &url);

// "<path> status <code>, <n> bytes[, <error>][, timed out|too large]" for the
// log; never the body or the query (which may carry what identifies a user).
QString describeReply(const QNetworkReply *reply);

}
