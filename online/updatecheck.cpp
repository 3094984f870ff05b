/*
 * Holds the rules of the update check as functions that keep no state: building the address,
 * reading the reply, comparing versions and vetting download addresses. Bad input comes back as an
 * empty or unusable value, which the caller has to test for.
 */
#include "online/updatecheck.h"

#include "online/onlinesettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrlQuery>

namespace update {

QUrl checkUrl(bool formal)
{
    const OnlineSettings &s = onlineSettings();
    const QUrl base = formal ? s.formalUpdateBase : s.testingUpdateBase;
    if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty())
        return QUrl();
    // Trailing slashes go first, so that the appended path does not begin with a double slash.
    QString text = base.toString();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    QUrl url(text + (formal ? QStringLiteral("/Halvora/Members/api2/CheckForUpdates") : QStringLiteral("/api2/CheckForStageUpdates")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app"), s.updateAppId);
    query.addQueryItem(QStringLiteral("os"), QStringLiteral("m,10.10"));
    url.setQuery(query);
    return url;
}

CheckReply readCheckReply(const QByteArray &body, const QString &appId)
{
    CheckReply reply;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue record = document.object().value(appId);
    // An early return leaves usable false. A missing text field, in contrast, still gives a usable
    // record with that field empty.
    if (!document.isObject() || !record.isObject())
        return reply;
    const QJsonObject fields = record.toObject();
    auto text = [&fields](const char *key) {
        const QJsonValue v = fields.value(QLatin1String(key));
        return v.isString() ? v.toString() : QString();
    };
    reply.usable = true;
    reply.latestVersion = text("latest_version");
    reply.downloadUrl = text("download_url");
    reply.description = text("description");
    return reply;
}

QVersionNumber versionOf(const QString &text)
{
    // A text without a leading number gives the null version, which callers can test with
    // isNull().
    return QVersionNumber::fromString(text);
}

bool isNewer(const QVersionNumber &latest, const QVersionNumber &current)
{
    return QVersionNumber::compare(latest, current) > 0;
}

QString descriptionPart(const QString &description, int languageIndex)
{
    // "A§§B" with language 2 has no part 2 and gives "A"; language 5 maps to part 0 and also gives
    // "A".
    const QStringList parts = description.split(QStringLiteral("§§"), Qt::KeepEmptyParts);
    const int wanted = languageIndex >= 1 && languageIndex <= 3 ? languageIndex : 0;
    return wanted < parts.size() ? parts.at(wanted) : parts.value(0);
}

bool isAllowedDownload(const QUrl &url, const QStringList &hosts)
{
    // The address's host is lowered but the list is compared exactly, so its entries must be in
    // lower case.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
           && hosts.contains(url.host().toLower());
}

QUrl redirectTarget(const QUrl &requested, const QUrl &location)
{
    return location.isRelative() ? requested.resolved(location) : location;
}

QString elapsedText(quint64 seconds)
{
    // 3725 seconds leave 125 within the hour, shown as "02:05".
    const quint64 inHour = seconds % 3600;
    return QStringLiteral("%1:%2").arg(inHour / 60, 2, 10, QLatin1Char('0')).arg(inHour % 60, 2, 10, QLatin1Char('0'));
}

}
