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
    return new ReplyLimits(reply, maxBytes, transferLimits().replyTimeoutMs, false);
}

ReplyLimits *ReplyLimits::limitStreamed(QNetworkReply *reply, qint64 maxBytes)
{
    reply->setReadBufferSize(qMin(StreamedBufferBytes, maxBytes + 1));
    return new ReplyLimits(reply, maxBytes, transferLimits().stallTimeoutMs, true);
}

ReplyLimits::ReplyLimits(QNetworkReply *reply, qint64 maxBytes, int timeoutMs, bool restartOnBytes)
    : QObject(reply), m_reply(reply), m_maxBytes(maxBytes), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(timeoutMs);
    connect(m_timer, &QTimer::timeout, this, [this] { end(ReplyFault::TimedOut); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        check(0, announced.isValid() ? announced.toLongLong() : -1);
    });
    // What waits unread counts at once; the running total (reported less
    // often) counts what a streaming reader has already taken.
    connect(reply, &QNetworkReply::readyRead, this, [this, restartOnBytes] {
        if (restartOnBytes && m_fault == ReplyFault::None)
            m_timer->start();
        check(m_reply->bytesAvailable(), -1);
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) { check(received, -1); });
    connect(reply, &QNetworkReply::finished, m_timer, &QTimer::stop);
    m_timer->start();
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
