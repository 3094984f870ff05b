// The account service's window-free parts: the salted password hash, reading
// a reply body, the member record, the picture address, the member's picture
// read within its limits and kept at its shown size, the https rule for the
// service addresses and the settings they come from.
#include "online/accountservice.h"
#include "online/onlinesettings.h"
#include "support/peakmemory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Checks the account service's functions against fixed inputs and expected results, without
// opening a window or sending a request. Most checks come in pairs: Qt Test runs the slot ending
// in _data first to fill a table, then runs its partner once per row, and the partner fetches the
// columns by name. The address, header and settings checks go through onlineSettings(), whose
// fields outlive a single slot: they write those fields, or load a file into them, before calling
// the code that depends on them. Each of them therefore sets what it needs instead of relying on
// what an earlier slot left behind.
class TestAccountService : public QObject
{
    Q_OBJECT

private slots:
    void passwordHashIsSha1OfUtf8PasswordAndSalt_data();
    void passwordHashIsSha1OfUtf8PasswordAndSalt();
    void replyBodies_data();
    void replyBodies();
    void lastMemberOfTheList_data();
    void lastMemberOfTheList();
    void pictureAddresses_data();
    void pictureAddresses();
    void memberPictures_data();
    void memberPictures();
    void serviceAddressesMustBeHttps_data();
    void serviceAddressesMustBeHttps();
    void requestsCarryTheirHeadersInOrder();
    void settingsComeFromTheDeploymentFile();
};

void TestAccountService::passwordHashIsSha1OfUtf8PasswordAndSalt_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QByteArray>("hash");
    // Digests of the UTF-8 bytes, taken with sha1sum.
    QTest::newRow("ascii") << "secret" << "5a1t" << QByteArray("f0e592edf441b5eb68521de837c35fe2537c745b");
    // The Latin-1 bytes of the same text would give 798c481d...
    QTest::newRow("outside ascii") << QString::fromUtf8("pässwörd€") << "s"
                                   << QByteArray("bb1a18cf7ea3210a31561cbcb6eea4f297dcc10e");
    // With no salt the digest must equal a plain SHA-1 of the password, which shows that no
    // separator or other filler goes into the hash.
    QTest::newRow("empty salt is the password alone") << "secret" << "" << QByteArray("e53e230f35ee1f058832fec639bce320e95a6ebf");
}

void TestAccountService::passwordHashIsSha1OfUtf8PasswordAndSalt()
{
    QFETCH(QString, password);
    QFETCH(QString, salt);
    QFETCH(QByteArray, hash);
    // The result is compared as 40 lower-case hexadecimal characters, so the raw 20 bytes or
    // upper-case digits would fail here.
    QCOMPARE(account::passwordHash(password, salt), hash);
}

void TestAccountService::replyBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("retCode");
    QTest::addColumn<QString>("retMessage");
    QTest::newRow("success") << QByteArray(R"({"retCode":0,"retMessage":"salt"})") << true << 0 << "salt";
    QTest::newRow("refusal") << QByteArray(R"({"retCode":12,"retMessage":"no such member"})") << true << 12 << "no such member";
    // A JSON object without a code still counts as delivered, and because the code then reads 0
    // the reply also counts as accepted.
    QTest::newRow("missing code reads 0") << QByteArray(R"({"retMessage":"x"})") << true << 0 << "x";
    // The text "7" is not converted to a number: it reads 0, not 7. The absent message reads as an
    // empty text.
    QTest::newRow("code as text reads 0") << QByteArray(R"({"retCode":"7"})") << true << 0 << "";
    QTest::newRow("message not a text") << QByteArray(R"({"retCode":0,"retMessage":5})") << true << 0 << "";
    // The length is given because the constructor would otherwise stop at the NUL: 13 bytes of
    // JSON, the NUL itself and 7 bytes of "garbage" make 21.
    QTest::newRow("text after a NUL is ignored") << QByteArray("{\"retCode\":3}\0garbage", 21) << true << 3 << "";
    // A 200 that is not the service's JSON is a failure, not an empty success.
    QTest::newRow("html page") << QByteArray("<html>gateway</html>") << false << 0 << "";
    // Neither an empty body nor a valid JSON array is a reply; only an object at the top level
    // sets delivered.
    QTest::newRow("empty body") << QByteArray() << false << 0 << "";
    QTest::newRow("array, not object") << QByteArray("[1,2]") << false << 0 << "";
}

void TestAccountService::replyBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, delivered);
    QFETCH(int, retCode);
    QFETCH(QString, retMessage);
    const account::ServiceReply r = account::readServiceBody(body);
    QCOMPARE(r.delivered, delivered);
    QCOMPARE(r.retCode, retCode);
    QCOMPARE(r.retMessage, retMessage);
    // A code of 0 is not enough to be accepted, since an undelivered reply also carries 0. The
    // html page row has retCode 0 and must still give false.
    QCOMPARE(r.accepted(), delivered && retCode == 0);
}

void TestAccountService::lastMemberOfTheList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("member");
    QTest::newRow("several members: the last") << QByteArray(
        R"({"memberList":[{"nickname":"a","email":"a@x","profileImageURL":"pa"},)"
        R"({"nickname":"b","email":"b@x","profileImageURL":"pb"}]})")
                                               << QStringList{"b", "b@x", "pb"};
    QTest::newRow("empty list") << QByteArray(R"({"memberList":[]})") << QStringList{"", "", ""};
    QTest::newRow("no list") << QByteArray(R"({"retCode":0})") << QStringList{"", "", ""};
    // Only the last entry is looked at. When it is not an object the result is an empty member,
    // with no step back to the earlier entry "a".
    QTest::newRow("last is not an object") << QByteArray(R"({"memberList":[{"nickname":"a"},3]})") << QStringList{"", "", ""};
    // Each field falls back on its own: the number 4 as email and the absent picture address
    // become empty while the nickname is kept.
    QTest::newRow("missing keys") << QByteArray(R"({"memberList":[{"nickname":"n","email":4}]})") << QStringList{"n", "", ""};
}

void TestAccountService::lastMemberOfTheList()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, member);
    // The member is read from the root that readServiceBody returns, so these rows cover the
    // parsing and the lookup together.
    const account::Member m = account::lastMember(account::readServiceBody(body).root);
    // The inner parentheses keep the commas within the braces from being taken as separators
    // between the macro's arguments.
    QCOMPARE((QStringList{m.nickname, m.email, m.profileImageURL}), member);
}

void TestAccountService::pictureAddresses_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("fetched");
    QTest::newRow("https fetched unchanged") << "https://pic.example.invalid/u/1.png" << "https://pic.example.invalid/u/1.png";
    QTest::newRow("no scheme gets https") << "pic.example.invalid/u/1.png" << "https://pic.example.invalid/u/1.png";
    QTest::newRow("plain http is not fetched") << "http://pic.example.invalid/u/1.png" << "";
    // Capital letters do not begin with "http": the prefix makes an address
    // whose host is "https", which no server answers.
    QTest::newRow("capital scheme gets https too") << "HTTPS://pic.example.invalid/1.png" << "https://https//pic.example.invalid/1.png";
    // Nothing in gives nothing out; the https prefix must not turn an empty text into an address.
    QTest::newRow("empty") << "" << "";
    // The bracket of the IPv6 host is never closed, so this does not parse as a URL.
    QTest::newRow("not an address") << "http://[::1" << "";
    // This text begins with "http", so it gets no prefix, and its scheme is then not https, which
    // leaves it refused.
    QTest::newRow("other scheme") << "httpx://pic.example.invalid/1.png" << "";
}

void TestAccountService::pictureAddresses()
{
    QFETCH(QString, given);
    QFETCH(QString, fetched);
    QCOMPARE(account::pictureAddress(given).toString(), fetched);
}

namespace {
QByteArray encoded(const QImage &picture, const char *format)
{
    // The buffer writes into this array through a pointer, so the array is declared first and
    // outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray filled(const QSize &size, const char *format, QImage::Format pixels = QImage::Format_RGB32)
{
    QImage picture(size, pixels);
    // A new QImage holds uninitialised pixels. The solid green also gives memberPictures a known
    // colour to look for after decoding.
    picture.fill(Qt::green);
    return encoded(picture, format);
}
}

void TestAccountService::memberPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("kept"); // invalid: refused
    QTest::addColumn<QString>("refusal");
    QTest::newRow("64 x 64 PNG, at the shown size") << filled({64, 64}, "PNG") << QSize(62, 62) << "";
    QTest::newRow("300 x 150 PNG keeps its shape") << filled({300, 150}, "PNG") << QSize(62, 31) << "";
    QTest::newRow("1000 x 500 JPEG") << filled({1000, 500}, "JPEG") << QSize(62, 31) << "";
    // One green pixel: the toolkit writes no GIF.
    static const char gifBytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\xff\x00\x00\x00\x00"
                                   ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const QByteArray gif(gifBytes, sizeof gifBytes - 1);
    QTest::newRow("1 x 1 GIF, not enlarged") << gif << QSize(1, 1) << "";
    QTest::newRow("BMP") << filled({80, 80}, "BMP") << QSize(62, 62) << "";
    // Scaling 4096 down to 62 divides by about 66, which would leave the other side below one
    // pixel. It must be held at 1, because an image with a zero side is null and would look like a
    // refusal.
    QTest::newRow("4096 x 1 strip") << filled({4096, 1}, "PNG") << QSize(62, 1) << "";
    QTest::newRow("1 x 4096 strip") << filled({1, 4096}, "PNG") << QSize(1, 62) << "";
    // The strips above show that 4096 itself is allowed; 4097 is the first width refused.
    QTest::newRow("4097 pixels wide") << filled({4097, 1}, "PNG") << QSize() << "4097 x 1 pixels, more than 4096 a side";
    // One bit a pixel: a few kilobytes that decode to 50 MB and more.
    QTest::newRow("20000 x 20000 PNG") << filled({20000, 20000}, "PNG", QImage::Format_Mono) << QSize()
                                       << "20000 x 20000 pixels, more than 4096 a side";
    // The varying blue values keep the compressed pixel data long, so that half of the file still
    // holds the whole header but ends inside the pixels.
    const QByteArray noisy = [] {
        QImage picture(64, 64, QImage::Format_RGB32);
        // The index runs row by row: i = 65 is column 1 of row 1. Blue steps by 37 and wraps at
        // 256, giving 0, 37, 74 and so on up to 222, then 3.
        for (int i = 0; i < 64 * 64; ++i)
            picture.setPixel(i % 64, i / 64, qRgb(0, 255, i * 37 % 256));
        return encoded(picture, "PNG");
    }();
    QTest::newRow("cut in the pixels") << noisy.left(noisy.size() / 2) << QSize() << "does not decode";
    // A PNG has its signature, a chunk length and a chunk type in the first 16 bytes, then four
    // bytes each for width and height. Twenty bytes hold the width but not the height.
    QTest::newRow("cut in the header") << filled({64, 64}, "PNG").left(20) << QSize() << "its size cannot be read";
    // An SVG is a real picture and 9 x 9 is well within the limits, so its format alone is the
    // ground for refusal.
    QTest::newRow("SVG") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>") << QSize()
                         << "not a PNG, JPEG, GIF or BMP picture";
    QTest::newRow("text") << QByteArray("not a picture") << QSize() << "not a PNG, JPEG, GIF or BMP picture";
}

void TestAccountService::memberPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, kept);
    QFETCH(QString, refusal);
    // Created just before the read, after the row's bytes have been fetched, so that the growth
    // checked at the end is about the decoding.
    const PeakGrowth growth;
    QString cause;
    const QImage picture = account::readMemberPicture(bytes, &cause);
    // A null QImage reports its size as 0 x 0, whereas QSize() is -1 x -1. Refused pictures are
    // mapped to the invalid size that the table uses.
    QCOMPARE(picture.isNull() ? QSize() : picture.size(), kept);
    // Success must leave the cause empty. For a refusal only the beginning is compared, so the
    // message may go on with further detail.
    if (refusal.isEmpty())
        QCOMPARE(cause, QString());
    else
        QVERIFY2(cause.startsWith(refusal), qPrintable(cause));
    if (!picture.isNull())
        QCOMPARE(QColor(picture.pixel(0, 0)).green(), 255);
    // The bound applies to refused pictures too. Decoding the 20000 x 20000 row even at one bit a
    // pixel would take about 48 MiB, so it passes only if the size is checked before the pixels
    // are decoded.
    QVERIFY2(growth.mib() < 8, qPrintable(QStringLiteral("%1 MiB").arg(growth.mib())));
}

void TestAccountService::serviceAddressesMustBeHttps_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("url");
    QTest::newRow("https") << "https://acc.example.invalid" << "https://acc.example.invalid/Halvora/Members/WITHTOKEN/JSON";
    // The slash that ends the base must not be doubled when the path is added.
    QTest::newRow("https with port and slash") << "https://127.0.0.1:8443/" << "https://127.0.0.1:8443/Halvora/Members/WITHTOKEN/JSON";
    QTest::newRow("plain http refused") << "http://acc.example.invalid" << "";
    // The scheme is right here but there is no server to reach, so checking the scheme alone would
    // not be enough.
    QTest::newRow("no host refused") << "https:" << "";
    QTest::newRow("empty refused") << "" << "";
}

void TestAccountService::serviceAddressesMustBeHttps()
{
    QFETCH(QString, base);
    QFETCH(QString, url);
    // The request builder takes its base from these shared settings, so the row's value has to be
    // in place before the call. A refused base shows up as a request with an empty URL.
    onlineSettings().accountBase = QUrl(base);
    QCOMPARE(account::memberInfoRequest("t").url().toString(), url);
}

void TestAccountService::requestsCarryTheirHeadersInOrder()
{
    onlineSettings().accountBase = QUrl("https://acc.example.invalid");
    onlineSettings().clientRegistrationBase = QUrl("https://reg.example.invalid");
    onlineSettings().apiKey = "0123456789abcdef0123456789abcdef";

    const QString email = QString::fromUtf8("jörg@example.invalid");
    const QNetworkRequest one = account::requestLoginRequest(email);
    QCOMPARE(one.url().toString(), QString("https://acc.example.invalid/Halvora/Members/REQUESTLOGIN/JSON"));
    // rawHeaderList returns the names in the order they were set, so this comparison fixes the
    // order as well as the names.
    QCOMPARE(one.rawHeaderList(), (QList<QByteArray>{"EMAIL", "key"}));
    // The address goes out as UTF-8, where the ö takes two bytes; Latin-1 would send one.
    QCOMPARE(one.rawHeader("EMAIL"), email.toUtf8());

    const QNetworkRequest two = account::loginCheckRequest(email, "abc");
    QCOMPARE(two.url().path(), QString("/Halvora/Members/LOGINCHECKWITHKEY/JSON"));
    QCOMPARE(two.rawHeaderList(), (QList<QByteArray>{"EMAIL", "key", "PASS"}));
    QCOMPARE(two.rawHeader("PASS"), QByteArray("abc"));

    const QNetworkRequest three = account::memberInfoRequest("tok");
    QCOMPARE(three.rawHeaderList(), (QList<QByteArray>{"key", "token"}));

    const QNetworkRequest four = account::clientRegistrationRequest("secret");
    QCOMPARE(four.url().toString(), QString("https://reg.example.invalid/HLVSupport/Support/ClientRegister/JSON"));
    QCOMPARE(four.rawHeaderList(), (QList<QByteArray>{"groupid", "sourcename"}));
    QCOMPARE(four.rawHeader("sourcename"), QByteArray("Pellarin"));

    // With the manual policy Qt hands a redirect back instead of following it, so the key,
    // password and token headers are not sent on to whatever address a reply names.
    for (const QNetworkRequest &r : {one, two, three, four})
        QCOMPARE(r.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(), int(QNetworkRequest::ManualRedirectPolicy));
}

void TestAccountService::settingsComeFromTheDeploymentFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/usbids.ini";
    {
        // The inner block matters: QSettings writes pending values when it is destroyed, so they
        // are on disk before the loader is given its own object.
        QSettings file(path, QSettings::IniFormat);
        file.setValue("Account/BaseAddress", "https://acc.example.invalid");
        file.setValue("Account/ClientRegistrationAddress", "http://reg.example.invalid");
        file.setValue("Account/ApiKey", "0123456789abcdef0123456789abcdef");
        // This is 32 hexadecimal digits followed by 13 digits, one short of the 14-digit timestamp
        // the rule asks for.
        file.setValue("Account/ClientSecret", "0123456789abcdef0123456789abcdef2024010112000");
        file.setValue("Update/TestingAddress", "http://stage.example.invalid");
        file.setValue("Update/DownloadHosts", QStringList{"dl.example.invalid", "DL2.example.invalid"});
    }
    QSettings file(path, QSettings::IniFormat);
    // Bad entries are reported in the returned list and do not stop the load: the valid base
    // address and key are still stored, as the next two checks show.
    const QStringList problems = loadOnlineSettings(file);
    QCOMPARE(onlineSettings().accountBase, QUrl("https://acc.example.invalid"));
    QCOMPARE(onlineSettings().apiKey, QString("0123456789abcdef0123456789abcdef"));
    // The plain-http address and the 45-character secret are named, never shown.
    QCOMPARE(problems.filter("Account/"), (QStringList{"Account/ClientRegistrationAddress must be an https address",
                                    "Account/ClientSecret must be 32 hexadecimal digits and a 14-digit timestamp"}));

    // The testing channel in the clear is named too; hosts compare without case.
    QVERIFY(problems.contains("Update/TestingAddress must be an https address"));
    // The loader stores host names in lower case, DL2 becoming dl2, and keeps their order.
    QCOMPARE(onlineSettings().downloadHosts, (QStringList{"dl.example.invalid", "dl2.example.invalid"}));

    // The file that ships with the build holds placeholders of the right form.
    QSettings shipped(QCoreApplication::applicationDirPath() + "/usbids.ini", QSettings::IniFormat);
    // An empty list means that no entry was reported. The file has to lie beside the test program
    // for this to hold.
    QCOMPARE(loadOnlineSettings(shipped), QStringList());
}

// The guiless main creates a QCoreApplication, which applicationDirPath needs, and no window
// system; QImage works without one.
QTEST_GUILESS_MAIN(TestAccountService)
#include "tst_accountservice.moc"
