#pragma once
// The account service's answers and the salted password, without network or
// window: the salted password hash, one reply body read as the service's
// JSON, the member record and the address of the member's picture.
#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <atomic>

namespace account {

// Pictures larger than this are not taken (the download is aborted).
inline constexpr qint64 MaxPictureBytes = 4 * 1024 * 1024;
// Nor pictures wider or taller than this many pixels (read from the picture's
// header before anything is decoded).
inline constexpr int MaxPictureSide = 4096;
// The side of the largest label that shows the member's picture (the account
// panel's): the picture is kept, and saved, at most this size.
inline constexpr int ThumbnailSide = 62;

// Base address + path when the base is an https address with a host; an
// empty (invalid) address otherwise, so that the request fails without any
// byte leaving the machine in the clear.
QUrl serviceUrl(const QUrl &base, const QString &path);

// SHA-1 of the UTF-8 bytes of password followed by salt, as 40 lower-case
// hexadecimal digits.
QByteArray passwordHash(const QString &password, const QString &salt);

// One reply of the account requests, read once it has finished.
struct ServiceReply {
    // The reply came without a transport error or time-out, with a 2xx
    // status and with a JSON object as its body within the size limit. A body
    // that is not a JSON object (an error page, a proxy's answer) is a
    // failure, not a success with empty values. Not delivered: the service is
    // not available; delivered with a non-zero retCode: a refusal.
    bool delivered = false;
    int retCode = 0;    // 0 when missing or not a number
    QString retMessage; // empty when missing or not a text
    QJsonObject root;

    bool accepted() const { return delivered && retCode == 0; }
    bool refused() const { return delivered && retCode != 0; }
};

// A body that arrived with a 2xx status, decoded up to its first NUL byte.
ServiceReply readServiceBody(const QByteArray &body);

struct Member {
    QString nickname;
    QString email;
    QString profileImageURL;
};

// The last element of "memberList"; empty texts when the list is empty,
// missing or its last element is not an object.
Member lastMember(const QJsonObject &root);

// Where the member's picture is fetched from: the address as given when it
// begins with "http", else with "https://" in front. Empty when the given
// text is not a valid address, and when the result is not an https address
// (the server chooses the host; it is never fetched in the clear).
QUrl pictureAddress(const QString &profileImageURL);

// The member's picture from its bytes (PNG, JPEG, GIF or BMP), scaled down to
// fit ThumbnailSide. Null, with the cause in `refusal`, for another format,
// a picture wider or taller than MaxPictureSide (refused from its header,
// before decoding), a JPEG of more scans than any camera or editor writes
// (formats/jpegdecode.h) or one that does not decode. Setting *abandon (from
// any thread) ends a JPEG's decode early. It may take a second: it is not
// called in the window's thread.
QImage readMemberPicture(const QByteArray &bytes, QString *refusal, const std::atomic<bool> *abandon = nullptr);

}
