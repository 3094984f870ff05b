#include "online/onlinesettings.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

OnlineSettings &onlineSettings()
{
    static OnlineSettings settings;
    return settings;
}

namespace {
QUrl readBase(QSettings &file, const QString &key, QStringList &problems)
{
    const QString text = file.value(key).toString().trimmed();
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
    static const QRegularExpression key(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    static const QRegularExpression secret(QStringLiteral("^[0-9A-Fa-f]{32}[0-9]{14}$"));
    // The values themselves never go into the problem lines.
    if (!key.match(s.apiKey).hasMatch())
        problems << QStringLiteral("Account/ApiKey must be 32 hexadecimal digits");
    if (!secret.match(s.clientSecret).hasMatch())
        problems << QStringLiteral("Account/ClientSecret must be 32 hexadecimal digits and a 14-digit timestamp");
    onlineSettings() = s;
    return problems;
}
