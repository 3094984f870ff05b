#pragma once
// The design suite's banner list for one interface language, read without
// any window: "<home>/.Corlinde/ad/cycle/<code>/<code>.xml", a JSON document
// (despite the name) whose "ADList" holds the pictures and their links.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

struct BannerEntry {
    // Full path of the picture, or empty when the entry names none or names
    // one outside the language folder (an absolute path, "..").
    QString picturePath;
    // The link opened on a click, or empty unless it is an http or https
    // address.
    QUrl link;
};

// The language folder, ending in "/".
QString bannerFolder(const QString &homeFolder, const QString &languageCode);
// The list file inside it.
QString bannerListFile(const QString &homeFolder, const QString &languageCode);

// The entries of a list file's text, in display order; an unparsable text or
// one without an "ADList" array gives none.
QList<BannerEntry> readBannerList(const QByteArray &text, const QString &folder);

// The picture after `index` among `count`, from the first again after the
// last; 0 when there is none.
int nextBannerIndex(int index, int count);
