#include "online/replylimits.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QTimer>

namespace online {

namespace {
// What a streamed reply may hold before its reader has taken it.
constexpr qint64 StreamedBufferBytes = 1024 * 1024;
}

TransferLimits &transferLimits()
{
    static TransferLimits limits;
    return limits;
}

ReplyLimits *ReplyLimits::limitWhole(QNetworkReply *reply, qint64 maxBytes)
{
    reply->setReadBufferSize(maxBytes + 1);
    auto *limits = new ReplyLimits(reply, maxBytes);
    limits->m_timer->setSingleShot(true);
    limits->m_timer->start(transferLimits().replyTimeoutMs);
    return limits;
}

ReplyLimits *ReplyLimits::limitStreamed(QNetworkReply *reply, qint64 maxBytes)
{
    reply->setReadBufferSize(qMin(StreamedBufferBytes, maxBytes + 1));
    auto *limits = new ReplyLimits(reply, maxBytes);
    const TransferLimits &l = transferLimits();
    limits->m_pace = std::make_unique<TransferPace>(l.stallTimeoutMs, l.stallMinBytes, limits->m_clock.elapsed());
    // The timer only says when to look; whether the reply is too slow comes
    // from the clock and the bytes counted.
    limits->m_timer->start(int(limits->m_pace->stepMs()));
    return limits;
}

ReplyLimits::ReplyLimits(QNetworkReply *reply, qint64 maxBytes)
    : QObject(reply), m_reply(reply), m_maxBytes(maxBytes), m_timer(new QTimer(this))
{
    m_clock.start();
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_pace)
            checkPace();
        else
            end(ReplyFault::TimedOut);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        check(0, announced.isValid() ? announced.toLongLong() : -1);
    });
    // What waits unread counts at once; the running total (reported less
    // often) counts what a streaming reader has already taken.
    connect(reply, &QNetworkReply::readyRead, this, [this] { check(m_reply->bytesAvailable(), -1); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (m_pace)
            m_pace->arrived(m_clock.elapsed(), received);
        check(received, -1);
    });
    connect(reply, &QNetworkReply::finished, m_timer, &QTimer::stop);
}

void ReplyLimits::checkPace()
{
    if (m_paceRecheckDue || !m_pace->tooSlow(m_clock.elapsed()))
        return;
    // Bytes the network has already handed over may still wait in the event
    // queue (a busy thread runs late): they are counted before the reply is
    // judged again, from behind them in the queue.
    m_paceRecheckDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_paceRecheckDue = false;
            if (m_pace->tooSlow(m_clock.elapsed()))
                end(ReplyFault::TimedOut);
        },
        Qt::QueuedConnection);
}

void ReplyLimits::check(qint64 received, qint64 announced)
{
    if (received > m_maxBytes || announced > m_maxBytes)
        end(ReplyFault::TooLarge);
}

void ReplyLimits::end(ReplyFault fault)
{
    if (m_fault != ReplyFault::None || m_reply->isFinished())
        return;
    m_fault = fault;
    m_timer->stop();
    // Aborted from the event loop, not inside one of the reply's own
    // signals (where the toolkit may still report an error of its own); its
    // finished() follows with the fault already known.
    QNetworkReply *reply = m_reply;
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (reply->isRunning())
                reply->abort();
        },
        Qt::QueuedConnection);
}

ReplyFault ReplyLimits::faultOf(const QNetworkReply *reply)
{
    const auto *limits = reply->findChild<ReplyLimits *>(QString(), Qt::FindDirectChildrenOnly);
    return limits ? limits->m_fault : ReplyFault::None;
}

QString addressForLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString describeReply(const QNetworkReply *reply)
{
    QString text = QStringLiteral("%1 status %2, %3 bytes")
                       .arg(reply->url().path())
                       .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
                       .arg(reply->bytesAvailable());
    if (reply->error() != QNetworkReply::NoError)
        text += QStringLiteral(", ")
                + QLatin1String(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    switch (ReplyLimits::faultOf(reply)) {
    case ReplyFault::TimedOut:
        text += QStringLiteral(", timed out");
        break;
    case ReplyFault::TooLarge:
        text += QStringLiteral(", too large");
        break;
    case ReplyFault::None:
        break;
    }
    return text;
}

}
