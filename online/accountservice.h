#pragma once
// The account service's requests: request login, login check, member
// information, client registration and the member's picture, each a GET
// without body that never follows a redirect. The sign-in dialog and HLV_API
// send what these build.
#include "online/accountreply.h"

#include <QNetworkRequest>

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

// A finished reply of steps 1 to 4: a transport error or a status outside
// 2xx is a failure; otherwise readServiceBody() of its body.
ServiceReply readServiceReply(QNetworkReply *reply);

}
