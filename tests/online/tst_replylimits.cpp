// The time and size limits of the online services' replies, against a
// loopback server over TLS that answers slowly, never, without end or more
// than it may: a reply read whole and a streamed one each end with their
// fault within their time (a streamed one trickling below its minimum pace
// as one that stalls), and this process's memory stays within a few
// megabytes of where it was while hundreds of megabytes are offered. The log
// line of a reply never holds its body.
#include "online/replylimits.h"
#include "support/loopbackserver.h"
#include "support/peakmemory.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(loopback::Reply)
Q_DECLARE_METATYPE(online::ReplyFault)

namespace {
constexpr qint64 MiB = 1024 * 1024;
// What a reply may add to this process's memory, far below what is offered.
constexpr double BoundMiB = 16;
}

class TestReplyLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void repliesEndWithinTheirLimits_data();
    void repliesEndWithinTheirLimits();
    void logLineHoldsStatusAndSizeNeverTheBody();
    void loggedAddressHoldsNoQueryNorUser_data();
    void loggedAddressHoldsNoQueryNorUser();

private:
    std::unique_ptr<loopback::CertificateAuthority> m_ca;
    std::unique_ptr<loopback::Server> m_server;
};

void TestReplyLimits::initTestCase()
{
    m_ca = std::make_unique<loopback::CertificateAuthority>();
    QVERIFY2(m_ca->isValid(), qPrintable(m_ca->errorString()));
    m_ca->trustInThisProcess();
    m_server = std::make_unique<loopback::Server>(m_ca.get());
    QVERIFY(m_server->start());
    online::transferLimits().replyTimeoutMs = 1500;
    online::transferLimits().stallTimeoutMs = 1500;
    online::transferLimits().stallMinBytes = 5;
}

void TestReplyLimits::repliesEndWithinTheirLimits_data()
{
    QTest::addColumn<loopback::Reply>("reply");
    QTest::addColumn<bool>("streamed"); // read as it arrives, or whole at the end
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<online::ReplyFault>("fault");
    QTest::addColumn<qint64>("bodyBytes"); // what the reader got, when no fault

    using loopback::Reply;
    using online::ReplyFault;
    QTest::newRow("whole: small") << Reply::bytes(QByteArray(1000, 'j')) << false << MiB << ReplyFault::None << 1000LL;
    QTest::newRow("whole: exactly the limit") << Reply::stream(MiB) << false << MiB << ReplyFault::None << MiB;
    QTest::newRow("whole: announcing 100 MB") << Reply::stream(100 * MiB) << false << MiB << ReplyFault::TooLarge << 0LL;
    QTest::newRow("whole: 100 MB without a length") << Reply::stream(100 * MiB).withoutLength() << false << MiB
                                                    << ReplyFault::TooLarge << 0LL;
    QTest::newRow("whole: endless, chunked") << Reply::stream(Reply::Endless).chunked() << false << MiB
                                             << ReplyFault::TooLarge << 0LL;
    QTest::newRow("whole: never answered") << Reply::hanging() << false << MiB << ReplyFault::TimedOut << 0LL;
    QTest::newRow("whole: headers, then silence") << Reply::bytes(QByteArray(100, 'j')).inChunks(10, 60000) << false << MiB
                                                  << ReplyFault::TimedOut << 0LL;
    // A byte every 100 ms never stalls, yet the whole reply takes 4 s.
    QTest::newRow("whole: trickling") << Reply::bytes(QByteArray(40, 'j')).inChunks(1, 100) << false << MiB
                                      << ReplyFault::TimedOut << 0LL;
    QTest::newRow("streamed: trickling past the stall time")
        << Reply::bytes(QByteArray(25, 's')).inChunks(1, 100) << true << MiB << ReplyFault::None << 25LL;
    QTest::newRow("streamed: a byte a second") << Reply::bytes(QByteArray(100, 's')).inChunks(1, 1000) << true << MiB
                                               << ReplyFault::TimedOut << 0LL;
    QTest::newRow("streamed: stalls") << Reply::bytes(QByteArray(100, 's')).inChunks(50, 60000) << true << MiB
                                      << ReplyFault::TimedOut << 0LL;
    QTest::newRow("streamed: 200 MB taken as it comes") << Reply::stream(200 * MiB) << true << 256 * MiB
                                                        << ReplyFault::None << 200 * MiB;
    QTest::newRow("streamed: endless past its limit") << Reply::stream(Reply::Endless) << true << 64 * MiB
                                                      << ReplyFault::TooLarge << 0LL;
}

void TestReplyLimits::repliesEndWithinTheirLimits()
{
    QFETCH(loopback::Reply, reply);
    QFETCH(bool, streamed);
    QFETCH(qint64, maxBytes);
    QFETCH(online::ReplyFault, fault);
    QFETCH(qint64, bodyBytes);
    m_server->route("/r", reply);

    QNetworkAccessManager manager;
    const PeakGrowth growth;
    QElapsedTimer clock;
    clock.start();
    QNetworkReply *r = manager.get(QNetworkRequest(m_server->url("/r")));
    if (streamed)
        online::ReplyLimits::limitStreamed(r, maxBytes);
    else
        online::ReplyLimits::limitWhole(r, maxBytes);
    qint64 taken = 0;
    if (streamed)
        connect(r, &QNetworkReply::readyRead, r, [r, &taken] { taken += r->readAll().size(); });
    QSignalSpy finished(r, &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    if (!streamed)
        taken = r->readAll().size();
    const qint64 ms = clock.elapsed();

    QCOMPARE(online::ReplyLimits::faultOf(r), fault);
    if (fault == online::ReplyFault::None) {
        QCOMPARE(r->error(), QNetworkReply::NoError);
        QCOMPARE(taken, bodyBytes);
    } else {
        QCOMPARE(r->error(), QNetworkReply::OperationCanceledError);
    }
    // A time-out ends the reply at its time, not at the server's pace (the
    // fault above tells a reply that ran to its end; the bound leaves a busy
    // machine five seconds).
    if (fault == online::ReplyFault::TimedOut)
        QVERIFY2(ms >= 1400 && ms < 1500 + 5000, qPrintable(QString::number(ms)));
    QVERIFY2(growth.mib() < BoundMiB, qPrintable(QStringLiteral("%1 MiB").arg(growth.mib())));
    qInfo("%s: %lld ms, memory +%.1f MiB", QTest::currentDataTag(), ms, growth.mib());
    delete r;
}

void TestReplyLimits::logLineHoldsStatusAndSizeNeverTheBody()
{
    m_server->route("/secret", loopback::Reply::text("{\"retMessage\":\"tok-BODY-ONLY\"}", 403));
    QNetworkAccessManager manager;
    QNetworkReply *r = manager.get(QNetworkRequest(m_server->url("/secret?app=x")));
    online::ReplyLimits::limitWhole(r, MiB);
    QSignalSpy finished(r, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    const QString line = online::describeReply(r);
    QCOMPARE(line, QString("/secret status 403, 30 bytes, ContentAccessDenied"));
    delete r;
}

void TestReplyLimits::loggedAddressHoldsNoQueryNorUser_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<QString>("logged");
    QTest::newRow("a signed download address")
        << QUrl("https://dl.example.invalid/files/setup.dmg?X-Signature=c2lnbmF0dXJl&Expires=1700000000")
        << "https://dl.example.invalid/files/setup.dmg";
    QTest::newRow("user, password, port and fragment")
        << QUrl("https://ana%40example.invalid:pw-secret@127.0.0.1:8443/get/installer?email=ana%40example.invalid#part")
        << "https://127.0.0.1:8443/get/installer";
    QTest::newRow("an address without a query") << QUrl("https://127.0.0.1/a/b") << "https://127.0.0.1/a/b";
    QTest::newRow("no address") << QUrl() << "";
}

void TestReplyLimits::loggedAddressHoldsNoQueryNorUser()
{
    QFETCH(QUrl, address);
    QFETCH(QString, logged);
    QCOMPARE(online::addressForLog(address), logged);
}

QTEST_GUILESS_MAIN(TestReplyLimits)
#include "tst_replylimits.moc"
