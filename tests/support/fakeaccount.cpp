/*
 * Plays the account service for one member through routes on a loopback server, and brings the
 * application's account globals to a known state. serve() copies the member into its handlers,
 * which build on each other: the e-mail earns the salt, the salted hash earns the token, and the
 * token earns the member record; the client key is handed out apart from these. serve() and
 * useServer() both read the server's address, port included, so the server has to be listening
 * before either is called.
 */
#include "support/fakeaccount.h"

#include "app/settings.h"
#include "online/onlinesettings.h"
#include "online/savedsignin.h"
#include "online/usercache.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QSettings>

#include <memory>

namespace fakeaccount {

namespace {
// The shared envelope: with code 0 the message is the value asked for, with another code it is the
// reason for the refusal.
loopback::Reply answer(int code, const QString &message)
{
    return loopback::Reply::json(QJsonObject{{"retCode", code}, {"retMessage", message}});
}
}

QByteArray picturePng(const QColor &colour, const QSize &size)
{
    // A new QImage has uninitialised pixels, so the fill has to come before the save.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void serve(loopback::Server &server, const Member &m)
{
    server.route("/Halvora/Members/REQUESTLOGIN/JSON", [m](const loopback::Request &r) {
        if (r.header("key") != ApiKey || QString::fromUtf8(r.header("EMAIL")) != m.email)
            return answer(101, QStringLiteral("unknown member"));
        return answer(0, m.salt);
    });
    server.route("/Halvora/Members/LOGINCHECKWITHKEY/JSON", [m](const loopback::Request &r) {
        if (r.header("key") != ApiKey || QString::fromUtf8(r.header("EMAIL")) != m.email || r.header("PASS") != m.passwordHash)
            return answer(102, QStringLiteral("wrong password"));
        return answer(0, m.token);
    });
    // Built once here and captured as text, so the member record keeps the port of this moment.
    const QString picture = server.url(QStringLiteral("/pic/member.png")).toString();
    server.route("/Halvora/Members/WITHTOKEN/JSON", [m, picture](const loopback::Request &r) {
        if (r.header("key") != ApiKey || QString::fromUtf8(r.header("token")) != m.token)
            return answer(103, QStringLiteral("token expired"));
        const QJsonObject member{{"nickname", m.nickname}, {"email", m.memberEmail}, {"profileImageURL", picture}};
        return loopback::Reply::json(QJsonObject{{"retCode", 0}, {"memberList", QJsonArray{member}}});
    });
    server.route("/HLVSupport/Support/ClientRegister/JSON", [m](const loopback::Request &r) {
        if (r.header("groupid") != ClientSecret || r.header("sourcename") != "Pellarin")
            return answer(104, QStringLiteral("unknown client"));
        return answer(0, m.clientKey);
    });
    server.route("/pic/member.png", loopback::Reply::bytes(picturePng(), "image/png"));
}

void useServer(const loopback::Server &server)
{
    OnlineSettings &s = onlineSettings();
    s.accountBase = server.baseUrl();
    s.clientRegistrationBase = server.baseUrl();
    s.apiKey = QLatin1String(ApiKey);
    s.clientSecret = QLatin1String(ClientSecret);
}

void forgetEverybody()
{
    LoginStatus = false;
    flag_autoLogin = false;
    UserName.clear();
    UserEmail.clear();
    UserToken.clear();
    UserLoginPicKey.clear();
    UserThumbnail = QImage();
    // RemoveUserInfo() is given no path, so both path globals are set before it runs.
    UserInfoPath = appDataFolder() + QStringLiteral("/UserInfo.ini");
    UserThumbnailPath = appDataFolder() + QStringLiteral("/thumbnail.jpg");
    RemoveUserInfo();
    std::unique_ptr<QSettings> store(openDesignSuiteStore());
    store->clear();
}

}
