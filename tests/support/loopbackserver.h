#pragma once
// A scriptable HTTP(S) server on 127.0.0.1 that stands in for the online
// services (account, pictures, update check, downloads, usage log). Tests
// map paths to replies, then read back what the client sent.
//
//   loopback::CertificateAuthority ca;          // made at run time (openssl)
//   ca.trustInThisProcess();                    // the toolkit's default TLS configuration
//   loopback::Server server(&ca);               // HTTPS; without a CA: plain HTTP
//   QVERIFY(server.start());
//   server.route("/a", loopback::Reply::json(object));
//   server.route("/b", loopback::Reply::redirect(server.url("/file")));
//   server.route("/c", loopback::Reply::status(500));
//   server.route("/d", loopback::Reply::bytes(data).inChunks(4096, 50));
//   server.route("/e", loopback::Reply::dropped());     // closed without an answer
//   server.route("/e2", loopback::Reply::bytes(data).cutAfter(1000)); // closed mid-body
//   server.route("/f", loopback::Reply::hanging());     // never answered
//   server.route("/h", loopback::Reply::stream(loopback::Reply::Endless).withoutLength());
//                                                       // made while it is sent, never held
//   server.route("/g", [](const loopback::Request &r) { return loopback::Reply::text(r.header("EMAIL")); });
//
// Each connection carries one request and is closed after the answer.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace loopback {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct Request {
    QByteArray method;
    QByteArray path;    // without the query
    QUrlQuery query;
    HeaderList headers; // in the order received
    QByteArray body;

    // The first header of that name (case-insensitive), or empty.
    QByteArray header(const QByteArray &name) const;
    // The header names in the order received.
    QList<QByteArray> headerNames() const;
};

struct Reply {
    enum class Kind { Answer, Drop, Hang };

    Kind kind = Kind::Answer;
    int statusCode = 200;
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;         // wait before the answer starts
    int chunkSize = 0;       // > 0: the body goes out in pieces of this size
    int chunkIntervalMs = 0; // pause between the pieces
    int cutAfterBytes = -1;  // >= 0: the connection is closed after this much body

    // A streamed body is made while it is sent (streamByte() at each offset),
    // as fast as the client takes it and never held whole: Endless, or a length.
    static constexpr qint64 Endless = -2;
    qint64 streamLength = -1;
    enum class Framing { Length, NoLength, Chunked };
    Framing framing = Framing::Length;
    qint64 announcedLength = -1; // >= 0: what Content-Length says, whatever is sent

    static Reply json(const QJsonObject &object);
    static Reply text(const QByteArray &body, int status = 200);
    static Reply bytes(const QByteArray &body, const QByteArray &contentType = "application/octet-stream");
    static Reply status(int code);
    static Reply redirect(const QUrl &target, int code = 302);
    static Reply dropped();
    static Reply hanging();
    static Reply stream(qint64 length, const QByteArray &contentType = "application/octet-stream");

    Reply &after(int ms);
    Reply &inChunks(int size, int intervalMs);
    Reply &cutAfter(int bytes);
    Reply &withHeader(const QByteArray &name, const QByteArray &value);
    // No Content-Length: the body ends when the connection closes.
    Reply &withoutLength();
    // Transfer-Encoding: chunked (with a Content-Length too when announcing()).
    Reply &chunked();
    // Content-Length: length, whatever the body holds.
    Reply &announcing(qint64 length);
};

// The byte at `offset` of a streamed body.
inline char streamByte(qint64 offset)
{
    return char(offset * 31 % 251);
}
// `length` bytes of a streamed body from `offset` on.
QByteArray streamBytes(qint64 length, qint64 offset = 0);

using Handler = std::function<Reply(const Request &)>;

// A certificate authority and one server certificate it signed for 127.0.0.1
// and localhost, made with the openssl command in a temporary folder.
class CertificateAuthority
{
public:
    explicit CertificateAuthority(const QString &name = QStringLiteral("Velasca Test Authority"));

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }
    QSslCertificate caCertificate() const { return m_ca; }
    QString caFile() const;
    QSslCertificate serverCertificate() const { return m_serverCert; }
    QSslKey serverKey() const { return m_serverKey; }

    // Adds the authority to QSslConfiguration::defaultConfiguration(), which
    // every request made afterwards in this process starts from.
    void trustInThisProcess() const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
    QSslCertificate m_ca;
    QSslCertificate m_serverCert;
    QSslKey m_serverKey;
};

class Server : public QTcpServer
{
    Q_OBJECT

public:
    // HTTPS with the authority's server certificate; plain HTTP without one.
    explicit Server(const CertificateAuthority *tls = nullptr, QObject *parent = nullptr);
    ~Server() override;

    bool start();
    QUrl baseUrl() const; // scheme://127.0.0.1:port
    QUrl url(const QString &pathAndQuery) const;

    void route(const QByteArray &path, const Reply &reply);
    void route(const QByteArray &path, Handler handler);
    // What unknown paths get (404 unless set).
    void setFallback(const Reply &reply);

    QList<Request> requests() const { return m_requests; }
    QList<Request> requestsTo(const QByteArray &path) const;
    int hits(const QByteArray &path) const { return requestsTo(path).size(); }
    void clearRequests() { m_requests.clear(); }
    // Connections whose TLS handshake did not complete.
    int failedHandshakes() const { return m_failedHandshakes; }

signals:
    void requestReceived(const QByteArray &path);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    struct Connection;
    void readFrom(Connection *c);
    void answer(Connection *c, const Reply &reply);
    void sendPiece(Connection *c);
    void pumpStream(Connection *c);
    void writeBody(Connection *c, const QByteArray &piece);
    void endBody(Connection *c);
    void drop(Connection *c);

    const CertificateAuthority *m_tls;
    QHash<QByteArray, Handler> m_routes;
    Reply m_fallback;
    QList<Request> m_requests;
    QList<Connection *> m_connections;
    int m_failedHandshakes = 0;
};

}
