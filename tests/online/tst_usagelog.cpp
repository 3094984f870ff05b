// The usage-log upload against a loopback service over TLS: the record's
// form, its encryption through the crypto library stand-in, the posted form
// field, that nothing is sent (and the record never logged) without the
// library, and that the reply is bounded in time and size and logged by its
// status and size, never its body.
#include "online/cccryptworker.h"
#include "online/onlinesettings.h"
#include "online/replylimits.h"
#include "online/usagelog.h"
#include "support/logcapture.h"
#include "support/loopbackserver.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(loopback::Reply)

namespace {
const char UploadPath[] = "/api/uploadScannerUsage";

// Gives the 19 arguments of Upload() as distinct texts, "x0" to "x18" for the prefix "x", so a
// value that ends up under the wrong key is noticed.
QStringList values(const QString &prefix)
{
    QStringList v;
    for (int i = 0; i < 19; ++i)
        v << prefix + QString::number(i);
    return v;
}
}

class TestUsageLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordHasItsTwentyTwoKeysInOrder();
    void uploadPostsTheEncryptedRecord();
    void hundredByteRecordGoesOutAs224Digits();
    void decryptOfDamagedText();
    void nothingIsSentWithoutTheLibrary();
    void hexHelpers();
    void replyIsBoundedAndNeverLogged_data();
    void replyIsBoundedAndNeverLogged();
    void recordNeverReachesTheLog();

private:
    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    std::unique_ptr<loopback::Server> m_server;
    std::unique_ptr<CCCryptWorker> m_crypto;
};

void TestUsageLog::initTestCase()
{
    // Capturing starts before anything else runs, since recordNeverReachesTheLog() judges the
    // lines of all the tests.
    logcapture::start();
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
    // The server's certificate comes from this authority, so the process has to trust it before
    // the first upload, or the TLS handshake would fail.
    m_ca->trustInThisProcess();
    m_server = std::make_unique<loopback::Server>(m_ca.get());
    QVERIFY(m_server->start());
    m_server->route(UploadPath, loopback::Reply::json(QJsonObject{{"ok", true}}));
    onlineSettings().usageLogBase = m_server->baseUrl();
    onlineSettings().usageLogKey = QStringLiteral("%quillmarsh.node");
    m_crypto = std::make_unique<CCCryptWorker>(QStringLiteral(VELASCA_FAKE_CRYPTO_DIR));
    QVERIFY(m_crypto->canEncrypt());
}

void TestUsageLog::recordHasItsTwentyTwoKeysInOrder()
{
    // An empty list still gives the full set of keys, each with an empty text. They stand in
    // alphabetical order, which is how QJsonObject keeps its keys.
    const QByteArray empty = Upload_Logs::record(QStringList());
    QCOMPARE(empty, QByteArray(R"({"r":[{"cf":"","fv":"","h":"","hm":"","hv":"","iu":"","m":"","osh":"","osl":"","osw":"",)"
                               R"("pm":"","ps":"","rdv":"","rfv":"","rsv":"","rt":"","sct":"","sm":"","sr":"","st":"","sv":"","ua":""}]})"));
    // The order of the values is not that of the keys: the first goes to fv, the sixth to cf and
    // the last to ua. Nineteen values cannot fill 22 keys, and rsv is one that stays empty.
    const QJsonObject filled = QJsonDocument::fromJson(Upload_Logs::record(values("v"))).object()["r"].toArray()[0].toObject();
    QCOMPARE(filled.size(), 22);
    QCOMPARE(filled["fv"].toString(), QString("v0"));
    QCOMPARE(filled["cf"].toString(), QString("v5"));
    QCOMPARE(filled["ua"].toString(), QString("v18"));
    QCOMPARE(filled["rsv"].toString(), QString());
}

void TestUsageLog::uploadPostsTheEncryptedRecord()
{
    m_server->clearRequests();
    Upload_Logs uploader(nullptr, m_crypto.get());
    const QStringList v = values("x");
    QVERIFY(uploader.Upload(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                            v[15], v[16], v[17], v[18]));
    // Upload() returns before the request has arrived, so the test runs the event loop until the
    // server has counted it.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hits(UploadPath), 1, 5000);
    const loopback::Request sent = m_server->requestsTo(UploadPath).value(0);
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QVERIFY(sent.body.startsWith("log="));
    const QByteArray hex = sent.body.mid(4);
    QVERIFY(QRegularExpression("^[0-9a-f]+$").match(QString::fromLatin1(hex)).hasMatch());
    // 32 hex digits are 16 bytes, one cipher block, so a whole number of blocks was sent.
    QCOMPARE(hex.size() % 32, 0);
    // Undone with the same key, it is the record.
    QCOMPARE(uploader.decrypt(QString::fromLatin1(hex)).toUtf8(), Upload_Logs::record(v));
}

void TestUsageLog::hundredByteRecordGoesOutAs224Digits()
{
    // The empty record is 203 bytes; a record text of 100 bytes is made directly.
    Upload_Logs uploader(nullptr, m_crypto.get());
    const QString text(100, QLatin1Char('a'));
    const QString hex = uploader.encrypt(text);
    // 100 bytes are filled up to 112, the next multiple of 16, and each byte becomes two digits:
    // 224.
    QCOMPARE(hex.size(), 224);
    QCOMPARE(uploader.decrypt(hex), text);
    QCOMPARE(uploader.encrypt(QString()), QString());
}

void TestUsageLog::decryptOfDamagedText()
{
    Upload_Logs uploader(nullptr, m_crypto.get());
    const QString hex = uploader.encrypt(QStringLiteral("abcdefghijklmnopqrstuvwxyz012345"));
    // The text is exactly two blocks, 32 bytes, and gives 64 digits: no further block is added
    // when nothing needs filling up.
    QCOMPARE(hex.size(), 64);
    // An odd last digit is ignored.
    QCOMPARE(uploader.decrypt(hex + "f"), QString("abcdefghijklmnopqrstuvwxyz012345"));
    // An invalid digit in the second block: the first block still comes back.
    QString damaged = hex;
    // Digits 32 to 63 belong to the second block. The letters a to p come from the first and
    // survive; u to z lie in the damaged one.
    damaged[40] = QLatin1Char('x');
    QVERIFY(uploader.decrypt(damaged).startsWith("abcdefghijklmnop"));
    QVERIFY(!uploader.decrypt(damaged).contains("uvwxyz"));
}

void TestUsageLog::nothingIsSentWithoutTheLibrary()
{
    m_server->clearRequests();
    Upload_Logs uploader; // the program's worker: no library beside the test
    const QStringList v = values("y");
    QVERIFY(!uploader.Upload(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                             v[15], v[16], v[17], v[18]));
    // A request sent by mistake would take a moment to arrive, so a count taken at once would
    // prove nothing.
    QTest::qWait(200);
    QCOMPARE(m_server->hits(UploadPath), 0);

    // Nor to an address in the clear, library or not.
    onlineSettings().usageLogBase = QUrl("http://127.0.0.1:1");
    Upload_Logs clear(nullptr, m_crypto.get());
    QVERIFY(!clear.Upload(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14],
                          v[15], v[16], v[17], v[18]));
    // The later tests upload to the loopback server again and need its address back.
    onlineSettings().usageLogBase = m_server->baseUrl();
}

void TestUsageLog::hexHelpers()
{
    Upload_Logs uploader(nullptr, m_crypto.get());
    char out[8] = {};
    // Two bytes need exactly four characters; room for a closing zero is not asked for, so the
    // result is read with an explicit length. With room for three the call fails.
    QVERIFY(uploader.bin2hex(const_cast<char *>("\x0a\xff"), 2, out, 4));
    QCOMPARE(QByteArray(out, 4), QByteArray("0aff"));
    QVERIFY(!uploader.bin2hex(const_cast<char *>("\x0a\xff"), 2, out, 3));
    // Converting no bytes succeeds even without an output buffer, but a null input is refused even
    // when its length is 0.
    QVERIFY(uploader.bin2hex(out, 0, nullptr, 0));
    QVERIFY(!uploader.bin2hex(nullptr, 0, out, 0));

    unsigned char bytes[4] = {};
    QVERIFY(uploader.hex2bin(const_cast<char *>("0AfF"), 4, bytes, 2));
    QCOMPARE(int(bytes[0]), 0x0a);
    QCOMPARE(int(bytes[1]), 0xff);
    QVERIFY(!uploader.hex2bin(const_cast<char *>("0a0z"), 4, bytes, 2));
    // Bad arguments are failures, never reported as done.
    QVERIFY(!uploader.hex2bin(nullptr, 4, bytes, 2));
    // Four digits make two bytes, and a buffer for one is refused rather than filled in part.
    QVERIFY(!uploader.hex2bin(const_cast<char *>("0a0b"), 4, bytes, 1));
    QVERIFY(!uploader.hex2bin(const_cast<char *>("0a"), 2, bytes, 0));
}

void TestUsageLog::replyIsBoundedAndNeverLogged_data()
{
    QTest::addColumn<loopback::Reply>("reply");
    QTest::addColumn<QString>("logged");
    // The reply {"said":"SERVER-WORDS"} is 23 bytes long, so its size can be logged without a word
    // of it.
    QTest::newRow("answer") << loopback::Reply::json(QJsonObject{{"said", "SERVER-WORDS"}})
                            << "upload respond : /api/uploadScannerUsage status 200, 23 bytes";
    QTest::newRow("never answered") << loopback::Reply::hanging()
                                    << "upload respond : /api/uploadScannerUsage status 0, 0 bytes, OperationCanceledError, timed out";
    // The expected text ends before the byte count, because how much of an endless reply arrives
    // before it is cut off differs from run to run.
    QTest::newRow("without end") << loopback::Reply::stream(loopback::Reply::Endless)
                                 << "upload respond : /api/uploadScannerUsage status 200, ";
}

void TestUsageLog::replyIsBoundedAndNeverLogged()
{
    QFETCH(loopback::Reply, reply);
    QFETCH(QString, logged);
    m_server->route(UploadPath, reply);
    // Shortened to one second so that the reply which never comes is given up well within the five
    // seconds waited below.
    online::transferLimits().replyTimeoutMs = 1000;
    // The log keeps the lines of earlier uploads, so the test waits for one more than there were
    // and not for a fixed number.
    const int before = logcapture::containing(QStringLiteral("upload respond")).size();
    {
        // The uploader has to outlive the wait, since it is what handles the reply; the block ends
        // once the line is logged.
        Upload_Logs uploader(nullptr, m_crypto.get());
        const QStringList v = values("z");
        QVERIFY(uploader.Upload(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13],
                                v[14], v[15], v[16], v[17], v[18]));
        QTRY_COMPARE_WITH_TIMEOUT(logcapture::containing(QStringLiteral("upload respond")).size(), before + 1, 5000);
    }
    // The limits and the route are shared by the whole process, so both go back to their usual
    // state before the checks that may end the test.
    online::transferLimits() = online::TransferLimits();
    m_server->route(UploadPath, loopback::Reply::json(QJsonObject{{"ok", true}}));
    const QString line = logcapture::containing(QStringLiteral("upload respond")).last();
    QVERIFY2(line.contains(logged), qPrintable(line));
    QVERIFY(logcapture::containing(QStringLiteral("SERVER-WORDS")).isEmpty());
}

// Has to stay last: QtTest runs the slots in the order they are declared, and this one searches
// the log for traces of the uploads made before it.
void TestUsageLog::recordNeverReachesTheLog()
{
    QVERIFY(!logcapture::containing(QStringLiteral("nBytes")).isEmpty()); // the capture works
    // Looks for the last value of two earlier uploads, the key, and a quoted key name that would
    // betray the record's JSON.
    for (const QString &secret : {QStringLiteral("x18"), QStringLiteral("y18"), QStringLiteral("%quillmarsh.node"),
                                  QStringLiteral("\"fv\"")})
        QVERIFY2(logcapture::containing(secret).isEmpty(), qPrintable(logcapture::containing(secret).join('\n')));
}

QTEST_GUILESS_MAIN(TestUsageLog)
#include "tst_usagelog.moc"
