#pragma once
// The installer's download judged without network or window: its headers,
// its bytes as they arrive and its end, against the announced length and a
// hard limit. A body longer or shorter than its announced length is a failed
// download, never an installer.
#include <QtGlobal>

namespace update {

enum class DownloadEnd {
    Complete,
    Refused,     // the address, or a redirect's target, is not https on a download host
    Unavailable, // no answer as the service gives one: not reached, timed out, an error status, no redirect
    Incomplete,  // the body broke off, or ended short of or ran past its announced length
    TooLarge,    // announced or received beyond the limit
    NotSaved,    // the installer file could not be written
};

class DownloadTally
{
public:
    explicit DownloadTally(qint64 limit = 0) : m_limit(limit) {}

    qint64 limit() const { return m_limit; }
    qint64 received() const { return m_received; }
    qint64 announced() const { return m_announced; }
    // Why the download failed, once a call below has said false.
    DownloadEnd end() const { return m_end; }

    // The reply's headers: its status and announced length (-1 without
    // one). False for a status outside 2xx or a length beyond the limit.
    bool takeHeaders(int status, qint64 announced);
    // Bytes that arrived: false once the body runs past its announced length
    // or the limit.
    bool take(qint64 bytes);
    // The body has ended, broken off (a transport error, a time-out) or not:
    // Complete only for a whole body of the announced length.
    DownloadEnd finish(bool brokenOff);

private:
    bool fail(DownloadEnd end);

    qint64 m_limit;
    qint64 m_announced = -1;
    qint64 m_received = 0;
    bool m_headersTaken = false;
    DownloadEnd m_end = DownloadEnd::Complete;
};

}
