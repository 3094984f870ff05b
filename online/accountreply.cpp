/*
 * Turns what the account service sends into checked values. A reply body goes through
 * readServiceBody, its root object through lastMember, the member's picture text through
 * pictureAddress, and the picture's bytes through readMemberPicture. The functions share no
 * changing state, and they report failure by an empty address, an undelivered reply or a null
 * image, which the caller has to test for.
 */
#include "online/accountreply.h"

#include "app/logging.h"
#include "formats/jpegdecode.h"
#include "formats/texturepicture.h"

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
    // Only the base loses its slashes, so the path must bring its own: a base ending in "/api//"
    // with the path "/login" gives "/api/login".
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
    // The parser reports an error for bytes after the closing brace, so a NUL behind the object
    // would spoil the reply. For {"retCode":0} followed by a NUL, the index is 13 and just those
    // 13 bytes are parsed.
    const int nul = body.indexOf('\0');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(nul < 0 ? body : body.left(nul), &error);
    // A valid JSON array also ends here, with `delivered` still false from its initializer.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcOnline) << "account reply is not a JSON object:" << error.errorString();
        return result;
    }
    result.delivered = true;
    result.root = document.object();
    // A number that is not whole, such as 1.5, gives 0 too, and accepted() takes 0 as success.
    result.retCode = result.root.value(QStringLiteral("retCode")).toInt(0);
    const QJsonValue message = result.root.value(QStringLiteral("retMessage"));
    result.retMessage = message.isString() ? message.toString() : QString();
    return result;
}

Member lastMember(const QJsonObject &root)
{
    // A missing or mistyped value turns into an empty array or object here, so the lookups below
    // need no checks of their own.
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
    // An address starting with "http:" passes this step unchanged and is turned down by the scheme
    // test below.
    const QString text = profileImageURL.startsWith(QLatin1String("http")) ? profileImageURL
                                                                           : QStringLiteral("https://") + profileImageURL;
    const QUrl address(text);
    if (!address.isValid() || address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
        qCWarning(lcOnline) << "member picture address is not an https address; not fetched";
        return QUrl();
    }
    return address;
}

QImage readMemberPicture(const QByteArray &bytes, QString *refusal, const std::atomic<bool> *abandon)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the bytes themselves. `refusal` must point to a string, because each
    // failure below writes through it.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    static const QList<QByteArray> taken = {"png", "jpeg", "gif", "bmp"};
    if (!taken.contains(format)) {
        *refusal = QStringLiteral("not a PNG, JPEG, GIF or BMP picture");
        return QImage();
    }
    QImageReader reader(&buffer, format);
    QSize size = reader.size();
    // A GIF's first ten bytes hold its signature and logical screen size, which can differ from
    // the size the reader reports. The larger of each side counts: 100 x 50 and 80 x 200 give 100
    // x 200.
    if (format == "gif" && size.isValid())
        size = size.expandedTo(gifScreenSize(bytes.left(10)));
    if (!size.isValid() || size.isEmpty()) {
        *refusal = QStringLiteral("its size cannot be read");
        return QImage();
    }
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        *refusal = QStringLiteral("%1 x %2 pixels, more than %3 a side").arg(size.width()).arg(size.height()).arg(MaxPictureSide);
        return QImage();
    }
    // Small pictures are not enlarged. 800 x 600 becomes 62 x 46; 4096 x 20 would round down to 62
    // x 0, which expandedTo raises to 62 x 1.
    const bool smaller = size.width() > ThumbnailSide || size.height() > ThumbnailSide;
    // A very long strip keeps one pixel across.
    const QSize shown =
        smaller ? size.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : size;
    QImage picture;
    if (format == "jpeg") {
        // Its work bounded, and decoded straight at about the shown size.
        jpegdecode::Options options;
        options.maxSide = MaxPictureSide;
        options.atLeast = shown;
        options.abandon = abandon;
        const jpegdecode::Result decoded = jpegdecode::decode(bytes, options);
        if (decoded.outcome != jpegdecode::Outcome::Decoded) {
            *refusal = jpegdecode::describe(decoded, MaxPictureSide);
            return QImage();
        }
        picture = decoded.image;
    } else {
        picture = reader.read();
        if (picture.isNull()) {
            *refusal = QStringLiteral("does not decode: ") + reader.errorString();
            return QImage();
        }
        // The earlier test used the size announced before decoding; this one holds the decoded
        // image to the same limit.
        if (picture.width() > MaxPictureSide || picture.height() > MaxPictureSide) {
            *refusal = QStringLiteral("decodes to %1 x %2 pixels, more than %3 a side")
                           .arg(picture.width()).arg(picture.height()).arg(MaxPictureSide);
            return QImage();
        }
    }
    // `shown` already carries the proportions, so the aspect ratio is ignored to land on exactly
    // that size. Keeping it here could round a thin strip's short side to 0 again.
    if (picture.size() != shown)
        picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

}
