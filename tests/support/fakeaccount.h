#pragma once
// The account service and picture server for one member, scripted on a
// loopback server: request login answers the salt for the member's e-mail,
// the login check answers the token for the right salted hash, member
// information answers the member for the token (picture on the same server),
// and client registration answers the client key for the client secret.
// Anything else is refused with a non-zero "retCode".
#include "support/loopbackserver.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace fakeaccount {

struct Member {
    QString email = QStringLiteral("ana@example.invalid");
    QString password = QString::fromUtf8("Geheimnis-ß€42"); // outside ASCII on purpose
    QString salt = QStringLiteral("NaCl-7f3a");
    QByteArray passwordHash = "5cdc9f1fdd467831ecd2fcb3fd49165634f250c5"; // sha1sum of password+salt, UTF-8
    QString token = QStringLiteral("tok-9b1e8d77a0");
    QString clientKey = QStringLiteral("pickey-c4d2e19b");
    QString nickname = QStringLiteral("Ana Lima");
    QString memberEmail = QStringLiteral("ana.lima@example.invalid");
};

inline constexpr char ApiKey[] = "5be1c0ffee5be1c0ffee5be1c0ffee00";
inline constexpr char ClientSecret[] = "0123456789abcdef0123456789abcdef20240101120000";

// The member's picture: a PNG of one colour, 64 x 64 unless told.
QByteArray picturePng(const QColor &colour = QColor(0, 200, 0), const QSize &size = QSize(64, 64));

// Routes the four account requests and "/pic/member.png" on the server.
void serve(loopback::Server &server, const Member &member = Member());

// Points onlineSettings() at the server (both base addresses) with the keys above.
void useServer(const loopback::Server &server);

// Nobody signed in, nobody remembered: the account globals empty, the saved
// user's file and picture paths in the application-data folder and both
// deleted, the design suite's store empty.
void forgetEverybody();

}
