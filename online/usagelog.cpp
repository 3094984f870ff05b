/*
 * Turns nineteen values into a JSON record, encrypts it and posts it as hexadecimal form data.
 * Upload runs the chain: record builds the text, encrypted makes the digits, and
 * syncRequestFinished later logs the reply and frees it. decrypt goes the other way with the same
 * key, through hex2bin. The worker given at construction, or the shared one, does the encryption
 * and decryption.
 */
#include "online/usagelog.h"

#include "online/cccryptworker.h"
#include "app/logging.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <vector>

namespace {
// Position ties a key to its value: index 0, "fv", takes the first value and index 18, "ua", the
// last. The list built in Upload must keep this order.
const char *const Keys[19] = {"fv", "h", "hm", "hv", "sr", "cf", "pm", "ps", "rt", "st",
                              "sv", "sct", "osl", "osw", "osh", "m", "sm", "iu", "ua"};

QByteArray usageKey()
{
    // The library reads sixteen bytes whatever the setting holds.
    return onlineSettings().usageLogKey.toUtf8().leftJustified(16, '\0', true);
}
}

Upload_Logs::Upload_Logs(QObject *, CCCryptWorker *crypto) : QObject(nullptr), m_crypto(crypto) {}

CCCryptWorker &Upload_Logs::crypto()
{
    return m_crypto ? *m_crypto : _gCCCryptWorkerWorker;
}

QByteArray Upload_Logs::record(const QStringList &values)
{
    QJsonObject entry;
    // A list shorter than nineteen gives empty strings for the missing values, so the keys are
    // present regardless.
    for (int i = 0; i < 19; ++i)
        entry.insert(QLatin1String(Keys[i]), values.value(i));
    for (const char *empty : {"rdv", "rfv", "rsv"})
        entry.insert(QLatin1String(empty), QString());
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("r"), QJsonArray{entry}}}).toJson(QJsonDocument::Compact);
    const int nul = text.indexOf('\0');
    return nul < 0 ? text : text.left(nul);
}

bool Upload_Logs::Upload(QString fv, QString h, QString hm, QString hv, QString sr, QString cf, QString pm, QString ps,
                         QString rt, QString st, QString sv, QString sct, QString osl, QString osw, QString osh, QString m,
                         QString sm, QString iu, QString ua)
{
    const QUrl base = onlineSettings().usageLogBase;
    if (base.scheme() != QLatin1String("https") || base.host().isEmpty()) {
        qCWarning(lcOnline) << "usage record not sent: the usage-log address is not an https address";
        return false;
    }
    bool ok = false;
    const QString hex = encrypted(record({fv, h, hm, hv, sr, cf, pm, ps, rt, st, sv, sct, osl, osw, osh, m, sm, iu, ua}), &ok);
    if (!ok) {
        qCWarning(lcOnline) << "usage record not sent: it could not be encrypted";
        return false;
    }
    QString address = base.toString();
    // The path added below starts with a slash, so a base ending in one or more would otherwise
    // give a doubled slash.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    QNetworkRequest request(QUrl(address + QStringLiteral("/api/uploadScannerUsage")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // The manager is a child of the uploader, which must therefore outlive the request for the
    // reply to be handled.
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &Upload_Logs::syncRequestFinished);
    // Hexadecimal digits need no percent-encoding in a form body.
    QNetworkReply *reply = manager->post(request, QByteArrayLiteral("log=") + hex.toLatin1());
    online::ReplyLimits::limitWhole(reply, online::transferLimits().maxJsonReplyBytes);
    qCDebug(lcOnline) << "usage record sent," << hex.size() << "hexadecimal digits";
    return true;
}

QString Upload_Logs::encrypt(QString text)
{
    bool ok = false;
    return encrypted(text.toUtf8(), &ok);
}

QString Upload_Logs::encrypted(const QByteArray &text, bool *ok)
{
    const int n = text.size();
    // Rounds up to whole 16-byte blocks: 20 bytes give 35 / 16 * 16 = 32, while 16 stay 16 and 0
    // stays 0.
    const int padded = (n + 15) / 16 * 16;
    // The text and zero bytes after it complete the last block.
    std::vector<char> in(size_t(padded) + 2, 0), out(size_t(padded) + 2, 0);
    std::copy(text.constBegin(), text.constEnd(), in.begin());
    // The library is given the unpadded length n, but the digits below cover all padded bytes, so
    // 20 bytes of text become 64 digits.
    const int r = crypto().AesEncrypt(usageKey().constData(), 16, in.data(), out.data(), unsigned(n));
    qCDebug(lcOnline) << "nBytes" << r;
    *ok = crypto().canEncrypt() && r > 0;
    std::vector<char> hex(size_t(2 * padded) + 1, 0);
    crypto().bin2hex(out.data(), padded, hex.data(), 2 * padded);
    return QString::fromLatin1(hex.data(), 2 * padded);
}

QString Upload_Logs::decrypt(QString hex)
{
    const QByteArray digits = hex.toLatin1();
    const int k = digits.size();
    std::vector<char> cipher(size_t(k) + 1, 0), plain(size_t(k / 2) + 2, 0);
    // The result is not checked: after an invalid digit the remaining cipher bytes stay zero and
    // decryption still runs over k / 2 bytes. With 33 digits, 32 are converted into 16 bytes.
    if (k > 1)
        hex2bin(const_cast<char *>(digits.constData()), k - k % 2, cipher.data(), k / 2);
    crypto().AesDecrypt(usageKey().constData(), 16, cipher.data(), plain.data(), unsigned(k / 2));
    plain.back() = 0;
    // Reading stops at the first zero byte, which drops the padding added before encryption.
    return QString::fromUtf8(plain.data());
}

void Upload_Logs::syncRequestFinished(QNetworkReply *reply)
{
    // The reply's size and status, never its body.
    qCDebug(lcOnline).noquote() << "upload respond :" << online::describeReply(reply);
    // Deletion waits for the event loop because the reply is still in use while its finished
    // signal is being delivered.
    reply->deleteLater();
}

bool Upload_Logs::bin2hex(void *data, int dataLength, void *out, int outLength)
{
    if (dataLength <= 0)
        return data != nullptr;
    // Compared in 64 bits, since doubling a large dataLength could overflow an int.
    if (!data || !out || qint64(outLength) < 2 * qint64(dataLength))
        return false;
    return crypto().bin2hex(data, dataLength, out, outLength) == 0;
}

bool Upload_Logs::hex2bin(void *hex, int hexLength, void *out, int outLength)
{
    if (outLength <= 0 || !hex || !out || outLength < hexLength / 2)
        return false;
    const auto *digits = static_cast<const char *>(hex);
    auto *bytes = static_cast<unsigned char *>(out);
    // outLength sets how many pairs are wanted: four digits with outLength 3 write two bytes, then
    // fail on the missing third pair.
    for (int i = 0; i < outLength; ++i) {
        // A missing digit (the end of the text) is invalid like any other.
        const int high = 2 * i < hexLength ? hexDigitValue(digits[2 * i]) : -1;
        const int low = 2 * i + 1 < hexLength ? hexDigitValue(digits[2 * i + 1]) : -1;
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(16 * high + low);
    }
    return true;
}
