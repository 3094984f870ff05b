/*
 * Finds the banner list file for a language and turns its JSON text into pictures and links. Each
 * picture name is confined to the banner folder before it becomes a full path.
 */
#include "online/bannerlist.h"

#include "app/logging.h"
#include "online/weblink.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString pictureInside(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString cleaned = QDir::cleanPath(name);
    // Tested on the cleaned name: "a/../b.png" becomes "b.png" and passes, while "a/../../b.png"
    // becomes "../b.png" and is refused. A backslash is refused too, since it separates folders on
    // Windows.
    if (QDir::isAbsolutePath(name) || cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../"))
        || name.contains(QLatin1Char('\\'))) {
        qCWarning(lcOnline) << "banner picture outside the banner folder ignored";
        return QString();
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + cleaned);
}

}

QString bannerFolder(const QString &homeFolder, const QString &languageCode)
{
    return homeFolder + QStringLiteral("/.Corlinde/ad/cycle/") + languageCode + QLatin1Char('/');
}

QString bannerListFile(const QString &homeFolder, const QString &languageCode)
{
    return bannerFolder(homeFolder, languageCode) + languageCode + QStringLiteral(".xml");
}

QList<BannerEntry> readBannerList(const QByteArray &text, const QString &folder)
{
    QList<BannerEntry> entries;
    // Each step yields an empty value when the one before it failed, so no separate error check is
    // needed.
    const QJsonArray list = QJsonDocument::fromJson(text).object().value(QStringLiteral("ADList")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject entry = value.toObject();
        auto field = [&entry](const char *key) {
            const QJsonValue v = entry.value(QLatin1String(key));
            return v.isString() ? v.toString() : QString();
        };
        // An entry is added even when its fields are unusable, which keeps positions equal to
        // those in the file.
        entries << BannerEntry{pictureInside(folder, field("imageFile")), webLink(field("imageLink"))};
    }
    return entries;
}

int nextBannerIndex(int index, int count)
{
    // With 3 pictures, 0 leads to 1 and 2 leads back to 0. Testing count first avoids a division
    // by zero.
    return count > 0 ? (index + 1) % count : 0;
}
