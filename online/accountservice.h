#pragma once
// The account service's requests: request login, login check, member
// information, client registration and the member's picture, each a GET
// without body that never follows a redirect. The sign-in dialog and HLV_API
// send what these build.
#include "online/accountreply.h"

#include <QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

namespace account {

// The sign-in gallery client's name, sent as the client's source name.
inline constexpr char ClientName[] = "Pellarin";

// Step 1: "EMAIL", "key".
QNetworkRequest requestLoginRequest(const QString &email);
// Step 2: "EMAIL", "key", "PASS".
QNetworkRequest loginCheckRequest(const QString &email, const QByteArray &passwordHash);
// Step 3: "key", "token".
QNetworkRequest memberInfoRequest(const QString &token);
// Step 4: "groupid", "sourcename".
QNetworkRequest clientRegistrationRequest(const QString &clientSecret);
// Step 5: no header of ours.
QNetworkRequest pictureRequest(const QUrl &address);

// Sends a request of steps 1 to 4, its reply bounded in time and to the
// JSON reply size (online::ReplyLimits).
QNetworkReply *sendServiceRequest(QNetworkAccessManager *manager, const QNetworkRequest &request);
// Sends step 5, its reply bounded in time and to MaxPictureBytes.
QNetworkReply *sendPictureRequest(QNetworkAccessManager *manager, const QUrl &address);

// A finished reply of steps 1 to 4: a transport error, a time-out, a status
// outside 2xx or a body beyond the size limit is a failure (not delivered);
// otherwise readServiceBody() of its body. The log gets its path, status,
// size and retCode, never its body.
ServiceReply readServiceReply(QNetworkReply *reply);

}
