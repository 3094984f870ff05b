#include "support/loopbackserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace loopback {

// Names match without regard to case, and the first of several equal ones wins. An absent header
// and one with an empty value both give an empty array; headerNames() tells them apart.
QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

QList<QByteArray> Request::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &h : headers)
        names << h.first;
    return names;
}

Reply Reply::json(const QJsonObject &object)
{
    return bytes(QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

Reply Reply::text(const QByteArray &body, int status)
{
    Reply r = bytes(body, "text/plain; charset=utf-8");
    r.statusCode = status;
    return r;
}

Reply Reply::bytes(const QByteArray &body, const QByteArray &contentType)
{
    Reply r;
    r.body = body;
    r.headers << qMakePair(QByteArray("Content-Type"), contentType);
    return r;
}

Reply Reply::status(int code)
{
    return text("status " + QByteArray::number(code), code);
}

Reply Reply::redirect(const QUrl &target, int code)
{
    Reply r = text("moved", code);
    r.headers << qMakePair(QByteArray("Location"), target.toEncoded());
    return r;
}

Reply Reply::dropped()
{
    Reply r;
    r.kind = Kind::Drop;
    return r;
}

Reply Reply::hanging()
{
    Reply r;
    r.kind = Kind::Hang;
    return r;
}

// The reply carries no body bytes; its length alone sends answer() down the streaming path. An
// Endless body has no length to announce, so its framing changes here, and chunked() may still be
// chained afterwards.
Reply Reply::stream(qint64 length, const QByteArray &contentType)
{
    Reply r = bytes(QByteArray(), contentType);
    r.streamLength = length;
    if (length == Endless)
        r.framing = Framing::NoLength;
    return r;
}

Reply &Reply::withoutLength()
{
    framing = Framing::NoLength;
    return *this;
}

Reply &Reply::chunked()
{
    framing = Framing::Chunked;
    return *this;
}

// Takes precedence over the real size in answer(), whatever the framing, so a test can promise
// more or less than it sends. A negative length leaves the header to the framing.
Reply &Reply::announcing(qint64 length)
{
    announcedLength = length;
    return *this;
}

namespace {
// streamByte() repeats every 251 bytes: any piece of a streamed body is a
// slice of this.
const QByteArray &streamPattern()
{
    static const QByteArray pattern = [] {
        // One period plus the largest piece. A slice starts at byte 250 at the latest and is at
        // most 65536 long, so it ends by 65786, inside the 65787 bytes, and mid() never returns
        // less than asked.
        QByteArray p(251 + 64 * 1024, Qt::Uninitialized);
        for (int i = 0; i < p.size(); ++i)
            p[i] = streamByte(i);
        return p;
    }();
    return pattern;
}

QByteArray streamPiece(qint64 offset, int length)
{
    // The second full piece has offset 65536 = 261 * 251 + 25, so it starts at pattern byte 25 and
    // continues the first without a seam.
    return streamPattern().mid(int(offset % 251), length);
}

constexpr int StreamPieceBytes = 64 * 1024;
// What a streaming connection lets wait in its socket before it makes more.
constexpr qint64 StreamBacklogBytes = 256 * 1024;
}

// Builds the bytes a streamed reply sends from `offset` on, for comparison with what a client
// received. A length of 100000 is joined from pieces of 65536 and 34464 bytes.
QByteArray streamBytes(qint64 length, qint64 offset)
{
    QByteArray all;
    all.reserve(int(length));
    for (qint64 at = 0; at < length; at += StreamPieceBytes)
        all += streamPiece(offset + at, int(qMin<qint64>(StreamPieceBytes, length - at)));
    return all;
}

Reply &Reply::after(int ms)
{
    delayMs = ms;
    return *this;
}

// A size of 0 or less sends the body in one piece.
Reply &Reply::inChunks(int size, int intervalMs)
{
    chunkSize = size;
    chunkIntervalMs = intervalMs;
    return *this;
}

// The head still announces the full body size unless told otherwise. 0 sends the head alone and
// then breaks the connection; a negative count means no cut.
Reply &Reply::cutAfter(int bytes)
{
    cutAfterBytes = bytes;
    return *this;
}

Reply &Reply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers << qMakePair(name, value);
    return *this;
}

namespace {

// Runs in `folder`, so the bare file names in the arguments are read and written there. A program
// that cannot be started also makes waitForFinished() return false, and so fails like one that
// exits with an error; the merged channels bring its own words into `error`.
bool runOpenssl(const QString &folder, const QStringList &arguments, QString *error)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2").arg(arguments.join(' '), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

// A file that cannot be opened reads as empty, which then loads as a null certificate or key and
// is caught by the constructor's last check.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

// Works in steps that feed each other: the extension file, the authority's key and certificate,
// the server's key and signing request, then the signed server certificate. A failed step leaves
// its reason in m_error and skips the rest.
CertificateAuthority::CertificateAuthority(const QString &name)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString d = m_dir.path();
    QFile ext(d + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the extension file");
        return;
    }
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
              "basicConstraints=critical,CA:FALSE\n"
              "keyUsage=critical,digitalSignature\n"
              "extendedKeyUsage=serverAuth\n");
    // Closing writes the buffered text to disk before openssl reads it.
    ext.close();
    // Elliptic-curve keys: made in milliseconds, so every test run has its own.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    if (!runOpenssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                           + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                         QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                         QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                                         QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                         QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                    &m_error))
        return;
    if (!runOpenssl(d, QStringList{QStringLiteral("req"), QStringLiteral("-new")} + ec
                           + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                         QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
                    &m_error))
        return;
    // The extensions enter the certificate here, from server.ext; the request made above does not
    // carry them.
    if (!runOpenssl(d, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                        QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                        QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                    &m_error))
        return;
    m_ca = QSslCertificate(readAll(d + QStringLiteral("/ca.pem")));
    m_serverCert = QSslCertificate(readAll(d + QStringLiteral("/server.pem")));
    m_serverKey = QSslKey(readAll(d + QStringLiteral("/server.key")), QSsl::Ec);
    m_valid = !m_ca.isNull() && !m_serverCert.isNull() && !m_serverKey.isNull();
    if (!m_valid)
        m_error = QStringLiteral("the made certificates do not load");
}

QString CertificateAuthority::caFile() const
{
    return m_dir.path() + QStringLiteral("/ca.pem");
}

// Changes the default for the whole process, so call it before making the connections that are to
// accept this authority.
void CertificateAuthority::trustInThisProcess() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(m_ca);
    QSslConfiguration::setDefaultConfiguration(config);
}

// The state of one accepted socket, from its first byte to its end. It is freed when the socket is
// destroyed, so a callback that runs later has to check a QPointer to the socket before it touches
// the Connection.
struct Server::Connection {
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    bool answered = false;
    // Set at once for plain connections, so that only a TLS connection lost before its handshake
    // counts as a failed one.
    bool encrypted = false;
    QByteArray pending; // body bytes not yet written
    int chunkSize = 0;
    int chunkIntervalMs = 0;
    // Negative means the body is sent whole.
    int cutAfterBytes = -1;
    bool chunked = false;
    qint64 streamLeft = -1; // a streamed body's bytes still to make; Reply::Endless
    qint64 streamOffset = 0;
    // Guards against re-entry: a write inside pumpStream() may emit the signals that call it.
    bool pumping = false;
    bool bodyDone = false;
};

Server::Server(const CertificateAuthority *tls, QObject *parent) : QTcpServer(parent), m_tls(tls)
{
    m_fallback = Reply::status(404);
}

Server::~Server()
{
    // Each connection goes with its socket, a child destroyed after this.
    const QList<Connection *> open = m_connections;
    // Emptied through a copy, so the loop does not depend on the member list.
    m_connections.clear();
    for (Connection *c : open) {
        if (c->socket) {
            // abort() emits disconnected, whose handler would change the server's members during
            // destruction. The destroyed handler does not have the server as its receiver, so it
            // stays and still frees the Connection.
            c->socket->disconnect(this);
            c->socket->abort();
        }
    }
}

// Port 0 lets the system pick a free one, so servers in parallel tests do not collide. baseUrl()
// and url() give a usable address only after this.
bool Server::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

QUrl Server::baseUrl() const
{
    QUrl u;
    u.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(serverPort());
    return u;
}

QUrl Server::url(const QString &pathAndQuery) const
{
    return QUrl(baseUrl().toString() + pathAndQuery);
}

void Server::route(const QByteArray &path, const Reply &reply)
{
    m_routes.insert(path, [reply](const Request &) { return reply; });
}

void Server::route(const QByteArray &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void Server::setFallback(const Reply &reply)
{
    m_fallback = reply;
}

QList<Request> Server::requestsTo(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &r : m_requests)
        if (r.path == path)
            found << r;
    return found;
}

void Server::incomingConnection(qintptr socketDescriptor)
{
    auto *c = new Connection;
    QTcpSocket *socket = nullptr;
    if (m_tls) {
        auto *ssl = new QSslSocket(this);
        // The descriptor, certificate and key all have to be in place before
        // startServerEncryption() begins the handshake.
        ssl->setSocketDescriptor(socketDescriptor);
        ssl->setLocalCertificate(m_tls->serverCertificate());
        ssl->setPrivateKey(m_tls->serverKey());
        ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(ssl, &QSslSocket::encrypted, this, [c] { c->encrypted = true; });
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(socketDescriptor);
        c->encrypted = true;
    }
    c->socket = socket;
    m_connections << c;
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(c); });
    // Runs for either side's close. deleteLater() keeps the socket, and with it the Connection,
    // alive until control is back in the event loop, since abort() can bring us here from inside
    // sendPiece() or drop().
    connect(socket, &QTcpSocket::disconnected, this, [this, c] {
        if (!c->encrypted)
            ++m_failedHandshakes;
        m_connections.removeOne(c);
        if (c->socket)
            c->socket->deleteLater();
    });
    // A pending answer or piece may still name the connection until then.
    connect(socket, &QObject::destroyed, [c] { delete c; });
}

// Runs on each arrival and parses the buffer from its start again, returning early until the head
// and then the announced body are complete. A target of "/a?x=1" gives the path "/a", which is
// what routes match, and the query "x=1".
void Server::readFrom(Connection *c)
{
    // Whatever arrives after the first complete request is ignored.
    if (!c->socket || c->answered)
        return;
    c->buffer += c->socket->readAll();
    const int end = c->buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off.
    const QList<QByteArray> lines = c->buffer.left(end).split('\n');
    Request r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    const QByteArray target = first.value(1);
    const int q = target.indexOf('?');
    r.path = q < 0 ? target : target.left(q);
    if (q >= 0)
        r.query = QUrlQuery(QString::fromUtf8(target.mid(q + 1)));
    qint64 length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Skips lines without a colon or with nothing before it.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        r.headers << qMakePair(name, value);
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // The blank line takes four bytes: with `end` at 100 the body starts at 104, and a length of
    // 20 needs 124 bytes in the buffer.
    if (c->buffer.size() - (end + 4) < length)
        return;
    r.body = c->buffer.mid(end + 4, int(length));
    // Set before the handler runs, so a further readyRead during a delay cannot answer twice.
    c->answered = true;
    m_requests << r;

    // An unknown path yields an empty function, which tests false and selects the fallback.
    const auto handler = m_routes.value(r.path);
    const Reply reply = handler ? handler(r) : m_fallback;
    // The request is already in the list and its handler has run, but nothing has been written to
    // the client yet.
    emit requestReceived(r.path);
    if (reply.delayMs > 0) {
        QPointer<QTcpSocket> socket = c->socket;
        // The socket is tested, not `c`: once the socket is gone, `c` is a dangling pointer.
        QTimer::singleShot(reply.delayMs, this, [this, c, socket, reply] {
            if (socket && socket->state() == QAbstractSocket::ConnectedState)
                answer(c, reply);
        });
    } else {
        answer(c, reply);
    }
}

void Server::answer(Connection *c, const Reply &reply)
{
    switch (reply.kind) {
    // Writes nothing and leaves the connection open, so the client waits until it gives up or the
    // server goes.
    case Reply::Kind::Hang:
        return;
    case Reply::Kind::Drop:
        drop(c);
        return;
    case Reply::Kind::Answer:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.statusCode) + " Scripted\r\n";
    for (const auto &h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    const bool streamed = reply.streamLength != -1;
    // An announced length comes first, then the real one. An endless stream, or framing without a
    // length, gets no Content-Length line.
    if (reply.announcedLength >= 0)
        head += "Content-Length: " + QByteArray::number(reply.announcedLength) + "\r\n";
    else if (reply.framing == Reply::Framing::Length && !(streamed && reply.streamLength == Reply::Endless))
        head += "Content-Length: " + QByteArray::number(streamed ? reply.streamLength : reply.body.size()) + "\r\n";
    if (reply.framing == Reply::Framing::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    head += "Connection: close\r\n\r\n";
    c->socket->write(head);
    c->chunked = reply.framing == Reply::Framing::Chunked;
    if (streamed) {
        c->streamLeft = reply.streamLength;
        connect(c->socket, &QIODevice::bytesWritten, this, [this, c] { pumpStream(c); });
        // The backlog in pumpStream() counts encrypted bytes too, so their leaving must also
        // restart it.
        if (auto *ssl = qobject_cast<QSslSocket *>(c->socket.data()))
            connect(ssl, &QSslSocket::encryptedBytesWritten, this, [this, c] { pumpStream(c); });
        pumpStream(c);
        return;
    }
    // A body of 10 bytes cut after 6 is announced as 10, yet only 6 are queued.
    c->pending = reply.cutAfterBytes >= 0 ? reply.body.left(reply.cutAfterBytes) : reply.body;
    c->cutAfterBytes = reply.cutAfterBytes;
    // Without a chunk size the whole body is one piece. An empty body gives size 0, and
    // sendPiece() then goes straight to the end.
    c->chunkSize = reply.chunkSize > 0 ? reply.chunkSize : reply.body.size();
    c->chunkIntervalMs = reply.chunkIntervalMs;
    sendPiece(c);
}

void Server::writeBody(Connection *c, const QByteArray &piece)
{
    // A chunk of size zero would end a chunked body early, so empty pieces are not written.
    if (piece.isEmpty())
        return;
    if (c->chunked)
        c->socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
    else
        c->socket->write(piece);
}

void Server::endBody(Connection *c)
{
    // Stops pumpStream() when bytes still leaving the socket call it again.
    c->bodyDone = true;
    if (c->chunked)
        c->socket->write("0\r\n\r\n");
    // Unlike abort(), this lets the bytes already queued go out before closing.
    c->socket->disconnectFromHost();
}

void Server::pumpStream(Connection *c)
{
    if (!c->socket || c->socket->state() != QAbstractSocket::ConnectedState || c->bodyDone || c->pumping)
        return;
    c->pumping = true;
    auto *ssl = qobject_cast<QSslSocket *>(c->socket.data());
    // Made only as fast as the client takes it: the test holds a few pieces at most.
    while (c->socket->bytesToWrite() + (ssl ? ssl->encryptedBytesToWrite() : 0) < StreamBacklogBytes) {
        // Reached at once for a stream of length 0, which then has a head and no body.
        if (c->streamLeft == 0) {
            endBody(c);
            break;
        }
        // A stream of 70000 bytes goes out as 65536 and then 4464.
        const int n = c->streamLeft == Reply::Endless ? StreamPieceBytes : int(qMin<qint64>(StreamPieceBytes, c->streamLeft));
        writeBody(c, streamPiece(c->streamOffset, n));
        c->streamOffset += n;
        if (c->streamLeft > 0)
            c->streamLeft -= n;
    }
    c->pumping = false;
}

// Sends one piece and sets a timer for the next: 10 bytes with a chunk size of 4 go as 4, 4 and 2.
// The connection ends right after the last piece, without another interval.
void Server::sendPiece(Connection *c)
{
    if (!c->socket || c->socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QByteArray piece = c->pending.left(c->chunkSize);
    c->pending.remove(0, piece.size());
    writeBody(c, piece);
    if (c->pending.isEmpty()) {
        // The promised length never arrives when the body is cut short.
        if (c->cutAfterBytes >= 0) {
            // abort() discards what is still buffered, so the piece is pushed to the system first.
            c->socket->flush();
            c->socket->abort();
        } else {
            endBody(c);
        }
        return;
    }
    QPointer<QTcpSocket> socket = c->socket;
    QTimer::singleShot(c->chunkIntervalMs, this, [this, c, socket] {
        if (socket)
            sendPiece(c);
    });
}

// Closes at once without a response line, so the client sees the connection end instead of a
// status.
void Server::drop(Connection *c)
{
    if (c->socket)
        c->socket->abort();
}

}
