/*
 * Reads the deployment file into one settings object shared by the whole process and gathers every
 * problem instead of stopping at the first. readBase checks the addresses, loadOnlineSettings the
 * remaining values. The new set is built in a local object and assigned in one step at the end, so
 * a reload leaves no value of the earlier set.
 */
#include "online/onlinesettings.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

OnlineSettings &onlineSettings()
{
    // Created on the first call; callers get a reference, so one kept across a load sees the new
    // values.
    static OnlineSettings settings;
    return settings;
}

namespace {
QUrl readBase(QSettings &file, const QString &key, QStringList &problems)
{
    const QString text = file.value(key).toString().trimmed();
    // Strict parsing makes a malformed address invalid instead of repairing it. Empty text is
    // invalid too, which is why it is tested first and reported as missing.
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty())
        problems << QStringLiteral("%1 is missing").arg(key);
    else if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        problems << QStringLiteral("%1 must be an https address").arg(key);
    return url;
}
}

QStringList loadOnlineSettings(QSettings &file)
{
    QStringList problems;
    OnlineSettings s;
    s.accountBase = readBase(file, QStringLiteral("Account/BaseAddress"), problems);
    s.clientRegistrationBase = readBase(file, QStringLiteral("Account/ClientRegistrationAddress"), problems);
    s.apiKey = file.value(QStringLiteral("Account/ApiKey")).toString().trimmed();
    s.clientSecret = file.value(QStringLiteral("Account/ClientSecret")).toString().trimmed();
    s.formalUpdateBase = readBase(file, QStringLiteral("Update/FormalAddress"), problems);
    s.testingUpdateBase = readBase(file, QStringLiteral("Update/TestingAddress"), problems);
    s.updateAppId = file.value(QStringLiteral("Update/AppIdentifier")).toString().trimmed();
    if (s.updateAppId.isEmpty())
        problems << QStringLiteral("Update/AppIdentifier is missing");
    // A single host reads as a text, several as a list.
    const QStringList hosts = file.value(QStringLiteral("Update/DownloadHosts")).toStringList();
    // Blank entries are dropped, so a list of blanks counts as missing. Lower case matches the
    // form in which QUrl::host() returns a name.
    for (const QString &host : hosts)
        if (!host.trimmed().isEmpty())
            s.downloadHosts << host.trimmed().toLower();
    if (s.downloadHosts.isEmpty())
        problems << QStringLiteral("Update/DownloadHosts is missing");

    s.usageLogBase = readBase(file, QStringLiteral("UsageLog/BaseAddress"), problems);
    // Not trimmed, unlike the account keys: a space read here counts towards the required length.
    s.usageLogKey = file.value(QStringLiteral("UsageLog/Key")).toString();
    s.selfTestKey128 = file.value(QStringLiteral("Crypto/SelfTestKey128")).toString();
    s.selfTestKey256 = file.value(QStringLiteral("Crypto/SelfTestKey256")).toString();
    if (s.usageLogKey.size() != 16)
        problems << QStringLiteral("UsageLog/Key must be 16 characters");
    if (s.selfTestKey128.size() != 16 || s.selfTestKey256.size() != 32)
        problems << QStringLiteral("Crypto/SelfTestKey128 and SelfTestKey256 must be 16 and 32 characters");

    static const QRegularExpression key(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    // The anchors demand the whole value: 32 hexadecimal digits and 14 decimal ones, 46 characters
    // in all.
    static const QRegularExpression secret(QStringLiteral("^[0-9A-Fa-f]{32}[0-9]{14}$"));
    // The values themselves never go into the problem lines.
    if (!key.match(s.apiKey).hasMatch())
        problems << QStringLiteral("Account/ApiKey must be 32 hexadecimal digits");
    if (!secret.match(s.clientSecret).hasMatch())
        problems << QStringLiteral("Account/ClientSecret must be 32 hexadecimal digits and a 14-digit timestamp");
    onlineSettings() = s;
    return problems;
}
