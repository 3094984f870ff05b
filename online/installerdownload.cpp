/*
 * Judges a download from its status, announced length and byte counts: takeHeaders comes first,
 * take follows for each chunk, and finish gives the verdict. A failure sticks, because fail keeps
 * the first reason and later calls go on returning false.
 */
#include "online/installerdownload.h"

namespace update {

bool DownloadTally::fail(DownloadEnd end)
{
    if (m_end == DownloadEnd::Complete)
        m_end = end;
    return false;
}

bool DownloadTally::takeHeaders(int status, qint64 announced)
{
    m_headersTaken = true;
    m_announced = announced;
    if (status < 200 || status > 299)
        return fail(DownloadEnd::Unavailable);
    if (announced > m_limit)
        return fail(DownloadEnd::TooLarge);
    return m_end == DownloadEnd::Complete;
}

bool DownloadTally::take(qint64 bytes)
{
    m_received += bytes;
    // With 100 announced, a running total of 101 is Incomplete even if it also passes the limit.
    if (m_announced >= 0 && m_received > m_announced)
        return fail(DownloadEnd::Incomplete);
    if (m_received > m_limit)
        return fail(DownloadEnd::TooLarge);
    return m_end == DownloadEnd::Complete;
}

DownloadEnd DownloadTally::finish(bool brokenOff)
{
    if (m_end != DownloadEnd::Complete)
        return m_end;
    if (!m_headersTaken)
        return DownloadEnd::Unavailable;
    if (brokenOff || (m_announced >= 0 && m_received != m_announced))
        return DownloadEnd::Incomplete;
    return DownloadEnd::Complete;
}

}
