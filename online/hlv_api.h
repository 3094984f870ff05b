#pragma once
// Member information, client registration and the member's picture: the
// account requests after the password check. One object serves one chain;
// exactly one of login_sucess() and login_fail() ends each chain that
// GetMemberInfo or GetLoginPicKey starts, always from the event loop.
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class QNetworkReply;
class QThread;

class HLV_API : public QObject
{
    Q_OBJECT

public:
    explicit HLV_API(QObject *parent = nullptr);
    // A picture still decoding is abandoned and its thread waited for.
    ~HLV_API() override;

    // Step 3 with the token: UserName, UserEmail, then the picture
    // (UserThumbnail); a missing or bad picture never fails the chain.
    void GetMemberInfo(QString token);
    // Step 4: UserLoginPicKey.
    void GetLoginPicKey();
    // Step 5: UserThumbnail from the address (https only, limited in bytes,
    // pixels and a JPEG's scans, kept at the size the account panel shows).
    // The picture is decoded in a thread of its own, never in the window's:
    // the chain ends once it is done.
    void DownloadThumbnail(QUrl address);

    // After login_fail: whether the service did not answer (a transport
    // failure, a time-out, an error status, a reply that is not the
    // service's), rather than refused.
    bool serviceUnavailable() const { return unavailable; }

signals:
    void login_sucess();
    void login_fail();

public slots:
    void finished_MemberInfo_Slot(QNetworkReply *reply);
    void finished_LoginPicKey_Slot(QNetworkReply *reply);
    void finished_Download_Slot(QNetworkReply *reply);

private:
    // Decodes the picture's bytes outside this thread; UserThumbnail is set
    // and the chain ended back in this thread.
    void readPicture(const QByteArray &bytes);

    QString clientSecret;
    QString clientName;
    bool unavailable = false;
    QThread *pictureThread = nullptr;
    std::shared_ptr<std::atomic<bool>> abandonPicture = std::make_shared<std::atomic<bool>>(false);
};
