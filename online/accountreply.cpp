#include "online/accountreply.h"

#include "app/logging.h"

#include <QCryptographicHash>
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

}
