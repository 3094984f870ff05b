#include "online/accountreply.h"

#include "app/logging.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>

namespace account {

QUrl serviceUrl(const QUrl &base, const QString &path)
{
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty()) {
        qCWarning(lcOnline) << "account service address is not an https address; request refused";
        return QUrl();
    }
    QString text = base.toString();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return QUrl(text + path);
}

QByteArray passwordHash(const QString &password, const QString &salt)
{
    return QCryptographicHash::hash((password + salt).toUtf8(), QCryptographicHash::Sha1).toHex();
}

ServiceReply readServiceBody(const QByteArray &body)
{
    ServiceReply result;
    const int nul = body.indexOf('\0');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(nul < 0 ? body : body.left(nul), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcOnline) << "account reply is not a JSON object:" << error.errorString();
        return result;
    }
    result.delivered = true;
    result.root = document.object();
    result.retCode = result.root.value(QStringLiteral("retCode")).toInt(0);
    const QJsonValue message = result.root.value(QStringLiteral("retMessage"));
    result.retMessage = message.isString() ? message.toString() : QString();
    return result;
}

Member lastMember(const QJsonObject &root)
{
    const QJsonArray list = root.value(QStringLiteral("memberList")).toArray();
    const QJsonObject member = list.isEmpty() ? QJsonObject() : list.last().toObject();
    auto text = [&member](const char *key) {
        const QJsonValue v = member.value(QLatin1String(key));
        return v.isString() ? v.toString() : QString();
    };
    return Member{text("nickname"), text("email"), text("profileImageURL")};
}

QUrl pictureAddress(const QString &profileImageURL)
{
    if (profileImageURL.isEmpty() || !QUrl(profileImageURL).isValid())
        return QUrl();
    const QString text = profileImageURL.startsWith(QLatin1String("http")) ? profileImageURL
                                                                           : QStringLiteral("https://") + profileImageURL;
    const QUrl address(text);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        qCWarning(lcOnline) << "member picture address is not an https address; not fetched";
        return QUrl();
    }
    return address;
}

QImage readMemberPicture(const QByteArray &bytes, QString *refusal)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    static const QList<QByteArray> taken = {"png", "jpeg", "gif", "bmp"};
    if (!taken.contains(format)) {
        *refusal = QStringLiteral("not a PNG, JPEG, GIF or BMP picture");
        return QImage();
    }
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        *refusal = QStringLiteral("its size cannot be read");
        return QImage();
    }
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        *refusal = QStringLiteral("%1 x %2 pixels, more than %3 a side").arg(size.width()).arg(size.height()).arg(MaxPictureSide);
        return QImage();
    }
    const bool smaller = size.width() > ThumbnailSide || size.height() > ThumbnailSide;
    // A very long strip keeps one pixel across.
    const QSize shown =
        smaller ? size.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : size;
    // A JPEG is decoded straight at the shown size.
    if (smaller && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(shown);
    QImage picture = reader.read();
    if (picture.isNull()) {
        *refusal = QStringLiteral("does not decode: ") + reader.errorString();
        return QImage();
    }
    if (picture.size() != shown)
        picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

}
