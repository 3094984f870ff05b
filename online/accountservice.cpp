/*
 * Builds the account service's requests, sends them with a limit on the reply's size and turns a
 * finished reply into a ServiceReply. The builders only fill in address and headers, reading
 * onlineSettings() afresh at each call. A caller hands the built request to sendServiceRequest(),
 * waits until the reply has finished and then passes it to readServiceReply(), while a picture's
 * reply is left to the caller to check and read.
 */
#include "online/accountservice.h"

#include "app/logging.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace account {

namespace {
QNetworkRequest plainRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // A redirect stays an ordinary 3xx reply, so the key, token and password headers are never
    // resent to an address named by the answer.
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
    // Registration has a base address of its own and, unlike the other service requests, carries
    // no "key" header.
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

QNetworkReply *sendServiceRequest(QNetworkAccessManager *manager, const QNetworkRequest &request)
{
    QNetworkReply *reply = manager->get(request);
    // Attached before control returns to the event loop, so the limit is in place before the reply
    // can signal data.
    online::ReplyLimits::limitWhole(reply, online::transferLimits().maxJsonReplyBytes);
    return reply;
}

QNetworkReply *sendPictureRequest(QNetworkAccessManager *manager, const QUrl &address)
{
    QNetworkReply *reply = manager->get(pictureRequest(address));
    online::ReplyLimits::limitWhole(reply, MaxPictureBytes);
    return reply;
}

ServiceReply readServiceReply(QNetworkReply *reply)
{
    // Taken before readAll(), which drains the reply.
    const QString described = online::describeReply(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status gives 0 here and fails the range test. Qt reports no error
    // for an unfollowed redirect, so a 302 is caught by its status alone.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299
        || online::ReplyLimits::faultOf(reply) != online::ReplyFault::None
        || reply->bytesAvailable() > online::transferLimits().maxJsonReplyBytes) {
        qCWarning(lcOnline).noquote() << "account request failed:" << described;
        return ServiceReply();
    }
    ServiceReply result = readServiceBody(reply->readAll());
    qCDebug(lcOnline).noquote() << "account reply" << described << "retCode" << result.retCode;
    return result;
}

}
