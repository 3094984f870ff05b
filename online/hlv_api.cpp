/*
 * Runs the sign-in's network steps and reports their end through login_sucess or login_fail.
 * GetLoginPicKey() is a single request, while GetMemberInfo() starts a chain: the member's data,
 * then the picture's download, then its decoding on a separate thread. Results are stored in the
 * User... fields before the signal goes out, so a receiver can read them at once. Only the service
 * replies can end in login_fail; trouble with the picture just leaves it empty.
 */
#include "online/hlv_api.h"

#include "app/logging.h"
#include "app/settings.h"
#include "online/accountservice.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"
#include "online/usercache.h"

#include <QImage>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

HLV_API::HLV_API(QObject *parent)
    : QObject(parent), clientSecret(onlineSettings().clientSecret), clientName(QLatin1String(account::ClientName))
{
}

// The flag is set first so that the decoder can stop early, then the thread is waited for. It is a
// child of this object, and destroying a QThread that is still running aborts the program.
HLV_API::~HLV_API()
{
    if (pictureThread) {
        abandonPicture->store(true);
        pictureThread->wait();
    }
}

void HLV_API::GetMemberInfo(QString token)
{
    // Each request gets a manager of its own, so its finished signal reaches only the slot meant
    // for that kind of reply.
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HLV_API::finished_MemberInfo_Slot);
    account::sendServiceRequest(manager, account::memberInfoRequest(token));
}

void HLV_API::GetLoginPicKey()
{
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HLV_API::finished_LoginPicKey_Slot);
    account::sendServiceRequest(manager, account::clientRegistrationRequest(clientSecret));
}

void HLV_API::DownloadThumbnail(QUrl address)
{
    // QUrl keeps the scheme in lower case, so "HTTPS" passes as well.
    if (address.scheme() != QLatin1String("https")) {
        // Nothing is fetched in the clear; the chain still ends from the loop.
        qCWarning(lcOnline) << "member picture not fetched: not an https address";
        QMetaObject::invokeMethod(this, &HLV_API::login_sucess, Qt::QueuedConnection);
        return;
    }
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &HLV_API::finished_Download_Slot);
    account::sendPictureRequest(manager, address);
}

void HLV_API::finished_MemberInfo_Slot(QNetworkReply *reply)
{
    // The deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    const account::ServiceReply answer = account::readServiceReply(reply);
    if (!answer.accepted()) {
        // Separates a service that could not be reached from one that refused. Set before the
        // signal, so that receivers see it.
        unavailable = !answer.delivered;
        emit login_fail();
        return;
    }
    const account::Member member = account::lastMember(answer.root);
    UserName = member.nickname;
    UserEmail = member.email;
    // Clears an earlier member's picture, which would otherwise remain if this member has none or
    // its download fails.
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
        unavailable = !answer.delivered;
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
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
        && online::ReplyLimits::faultOf(reply) == online::ReplyFault::None && reply->bytesAvailable() <= account::MaxPictureBytes) {
        readPicture(reply->readAll());
        return;
    }
    qCWarning(lcOnline).noquote() << "member picture not fetched:" << online::describeReply(reply);
    // A missing picture never fails the sign-in.
    emit login_sucess();
}

void HLV_API::readPicture(const QByteArray &bytes)
{
    struct Read {
        QImage picture;
        QString refusal;
    };
    auto read = std::make_shared<Read>();
    // The thread works on its own copies and never touches this object. `read` is shared, which
    // keeps the result alive until the finished handler takes it.
    pictureThread = QThread::create([bytes, read, abandon = abandonPicture] {
        qCDebug(lcOnline) << "member picture of" << bytes.size() << "bytes decoding";
        read->picture = account::readMemberPicture(bytes, &read->refusal, abandon.get());
        if (read->picture.isNull())
            qCWarning(lcOnline).noquote() << "member picture not taken:" << read->refusal;
        else
            qCDebug(lcOnline) << "member picture read:" << read->picture.size();
    });
    pictureThread->setObjectName(QStringLiteral("member picture"));
    pictureThread->setParent(this);
    // With `this` as context the handler runs in this object's thread once decoding has ended, so
    // `read` needs no lock.
    connect(pictureThread, &QThread::finished, this, [this, read] {
        pictureThread->deleteLater();
        // Reset so that the destructor does not wait on a thread already due for deletion.
        pictureThread = nullptr;
        UserThumbnail = read->picture;
        // A picture that is not taken never fails the sign-in.
        emit login_sucess();
    });
    pictureThread->start();
}
