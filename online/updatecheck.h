#pragma once
// The update check without network or window: the check address of each
// channel, the check reply, the version comparison, the release notes of the
// interface language, the hosts an installer may come from and the elapsed
// download time as shown.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

namespace update {

// The check address of the formal (true) or testing (false) channel, with the
// query app=<application identifier>&os=m,10.10. Empty when the channel's
// base address is not an https address.
QUrl checkUrl(bool formal);

struct CheckReply {
    // The body is a JSON object holding an object named by the application
    // identifier. A reply without it is a failed check, not "no newer version".
    bool usable = false;
    QString latestVersion; // the texts as sent; missing or not a text: empty
    QString downloadUrl;
    QString description;
};

CheckReply readCheckReply(const QByteArray &body, const QString &appId);

// The leading dotted number of a version text ("1.2.0 (7Q40516)" is 1.2.0).
QVersionNumber versionOf(const QString &text);

// Whether latest is newer than current, segment by segment; a version that
// extends another is the newer one (1.2.0 is newer than 1.2); the empty
// version is older than any other.
bool isNewer(const QVersionNumber &latest, const QVersionNumber &current);

// The part of the release notes for the interface language: parts are
// separated by "§§" (empty parts count); language 1, 2 and 3 take their own
// part, every other language part 0. A list too short for the language's
// part gives part 0.
QString descriptionPart(const QString &description, int languageIndex);

// An installer is taken only over https and only from a host of the
// installation's download hosts (compared without case).
bool isAllowedDownload(const QUrl &url, const QStringList &hosts);

// The redirect target of the first download request, resolved against that
// request's address when it is relative.
QUrl redirectTarget(const QUrl &requested, const QUrl &location);

// Elapsed seconds as "mm:ss", wrapping every hour.
QString elapsedText(quint64 seconds);

}
