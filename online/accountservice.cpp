#include "online/accountservice.h"

#include "app/logging.h"
#include "online/onlinesettings.h"

#include <QNetworkReply>

namespace account {

namespace {
QNetworkRequest plainRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}
}

QNetworkRequest requestLoginRequest(const QString &email)
{
    QNetworkRequest r = plainRequest(serviceUrl(onlineSettings().accountBase, QStringLiteral("/Halvora/Members/REQUESTLOGIN/JSON")));
    r.setRawHeader("EMAIL", email.toUtf8());
    r.setRawHeader("key", onlineSettings().apiKey.toUtf8());
    return r;
}

QNetworkRequest loginCheckRequest(const QString &email, const QByteArray &hash)
{
    QNetworkRequest r = plainRequest(serviceUrl(onlineSettings().accountBase, QStringLiteral("/Halvora/Members/LOGINCHECKWITHKEY/JSON")));
    r.setRawHeader("EMAIL", email.toUtf8());
    r.setRawHeader("key", onlineSettings().apiKey.toUtf8());
    r.setRawHeader("PASS", hash);
    return r;
}

QNetworkRequest memberInfoRequest(const QString &token)
{
    QNetworkRequest r = plainRequest(serviceUrl(onlineSettings().accountBase, QStringLiteral("/Halvora/Members/WITHTOKEN/JSON")));
    r.setRawHeader("key", onlineSettings().apiKey.toUtf8());
    r.setRawHeader("token", token.toUtf8());
    return r;
}

QNetworkRequest clientRegistrationRequest(const QString &clientSecret)
{
    QNetworkRequest r = plainRequest(
        serviceUrl(onlineSettings().clientRegistrationBase, QStringLiteral("/HLVSupport/Support/ClientRegister/JSON")));
    r.setRawHeader("groupid", clientSecret.toUtf8());
    r.setRawHeader("sourcename", QByteArray(ClientName));
    return r;
}

QNetworkRequest pictureRequest(const QUrl &address)
{
    return plainRequest(address);
}

ServiceReply readServiceReply(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcOnline) << "account request failed:" << reply->url().path() << status << reply->error()
                            << reply->errorString();
        return ServiceReply();
    }
    if (status < 200 || status > 299) {
        qCWarning(lcOnline) << "account request answered with status" << status << "at" << reply->url().path();
        return ServiceReply();
    }
    ServiceReply result = readServiceBody(reply->readAll());
    qCDebug(lcOnline) << "account reply" << reply->url().path() << "retCode" << result.retCode;
    return result;
}

}
