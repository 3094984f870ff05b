#pragma once
// The usage-log upload: nineteen values of one scan become a compact JSON
// record, encrypted with the 16-character usage-log key through the crypto
// library and posted as the form field "log" in lower-case hexadecimal. The
// reply is only logged. Without the library's encryption nothing is posted;
// the record itself never reaches the log.
#include <QObject>
#include <QString>
#include <QStringList>

class CCCryptWorker;
class QNetworkReply;

class Upload_Logs : public QObject
{
    Q_OBJECT

public:
    // The argument is not taken as parent: the caller owns the uploader.
    // `crypto` is the worker to encrypt with; the program's one when null.
    explicit Upload_Logs(QObject *owner = nullptr, CCCryptWorker *crypto = nullptr);

    // Builds, encrypts and posts one record; true once the request is on its
    // way, false when nothing was sent (no encryption, no https address).
    bool Upload(QString fv, QString h, QString hm, QString hv, QString sr, QString cf, QString pm, QString ps,
                QString rt, QString st, QString sv, QString sct, QString osl, QString osw, QString osh, QString m,
                QString sm, QString iu, QString ua);

    // The record document for the nineteen values, compact, keys in order.
    static QByteArray record(const QStringList &values);

    // The lower-case hexadecimal text of the cipher bytes (empty text: empty).
    QString encrypt(QString text);
    // The text back from such hexadecimal; an odd last digit is ignored and
    // an invalid digit ends the conversion.
    QString decrypt(QString hex);

    // Lower-case digits, no NUL: true when written; dataLength 0 or less
    // writes nothing and gives whether data is non-null.
    bool bin2hex(void *data, int dataLength, void *out, int outLength);
    // Digit pairs to bytes until outLength bytes are written (true) or an
    // invalid digit comes (false, earlier bytes kept); false for null
    // pointers or too short an output.
    bool hex2bin(void *hex, int hexLength, void *out, int outLength);

public slots:
    void syncRequestFinished(QNetworkReply *reply);

private:
    QString encrypted(const QByteArray &text, bool *ok);
    CCCryptWorker &crypto();

    CCCryptWorker *m_crypto;
};
