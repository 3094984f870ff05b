#include "online/hlv_api.h"

#include "app/logging.h"
#include "app/settings.h"
#include "online/accountservice.h"
#include "online/onlinesettings.h"
#include "online/usercache.h"

#include <QImage>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

HLV_API::HLV_API(QObject *parent)
    : QObject(parent), clientSecret(onlineSettings().clientSecret), clientName(QLatin1String(account::ClientName))
{
}

void HLV_API::GetMemberInfo(QString token)
{
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HLV_API::finished_MemberInfo_Slot);
    manager->get(account::memberInfoRequest(token));
}

void HLV_API::GetLoginPicKey()
{
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HLV_API::finished_LoginPicKey_Slot);
    manager->get(account::clientRegistrationRequest(clientSecret));
}

void HLV_API::DownloadThumbnail(QUrl address)
{
    if (address.scheme() != QLatin1String("https")) {
        // Nothing is fetched in the clear; the chain still ends from the loop.
        qCWarning(lcOnline) << "member picture not fetched: not an https address";
        QMetaObject::invokeMethod(this, &HLV_API::login_sucess, Qt::QueuedConnection);
        return;
    }
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HLV_API::finished_Download_Slot);
    QNetworkReply *reply = manager->get(account::pictureRequest(address));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > account::MaxPictureBytes || total > account::MaxPictureBytes) {
            qCWarning(lcOnline) << "member picture larger than" << account::MaxPictureBytes << "bytes; not taken";
            reply->abort();
        }
    });
}

void HLV_API::finished_MemberInfo_Slot(QNetworkReply *reply)
{
    reply->deleteLater();
    const account::ServiceReply answer = account::readServiceReply(reply);
    if (!answer.accepted()) {
        emit login_fail();
        return;
    }
    const account::Member member = account::lastMember(answer.root);
    UserName = member.nickname;
    UserEmail = member.email;
    UserThumbnail = QImage();
    const QUrl picture = account::pictureAddress(member.profileImageURL);
    if (picture.isEmpty()) {
        emit login_sucess();
        return;
    }
    DownloadThumbnail(picture);
}

void HLV_API::finished_LoginPicKey_Slot(QNetworkReply *reply)
{
    reply->deleteLater();
    const account::ServiceReply answer = account::readServiceReply(reply);
    if (!answer.accepted()) {
        emit login_fail();
        return;
    }
    UserLoginPicKey = answer.retMessage;
    emit login_sucess();
}

void HLV_API::finished_Download_Slot(QNetworkReply *reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
        UserThumbnail = QImage::fromData(reply->readAll());
        if (UserThumbnail.isNull())
            qCWarning(lcOnline) << "member picture does not decode";
    } else {
        qCWarning(lcOnline) << "member picture not fetched:" << status << reply->error();
    }
    // A missing picture never fails the sign-in.
    emit login_sucess();
}
