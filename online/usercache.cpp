#include "online/usercache.h"

#include "app/logging.h"
#include "app/settings.h"
#include "formats/fileaccess.h"
#include "online/accountreply.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

QString UserName;
QString UserEmail;
QImage UserThumbnail;
QSettings *UserInfo = nullptr;

namespace {
bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile();
}

// The cache names the picture it saved; only a picture inside the cache's own
// folder is taken, since the sign-out deletes whatever this path names.
QString checkedThumbnailPath(const QString &cachePath, const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    const QString folder = QFileInfo(cachePath).absoluteDir().absolutePath();
    const QFileInfo picture(stored);
    const QString pictureFolder = picture.absoluteDir().absolutePath();
    if (QDir::cleanPath(pictureFolder) != QDir::cleanPath(folder)) {
        qCWarning(lcOnline) << "saved-user picture outside the application-data folder ignored";
        return QString();
    }
    return QDir::cleanPath(picture.absoluteFilePath());
}

// The saved picture, read with the limits of a fresh one (an earlier version
// saved pictures at whatever size the server sent).
QImage savedPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > account::MaxPictureBytes)
        return QImage();
    QString refusal;
    const QImage picture = account::readMemberPicture(file.readAll(), &refusal);
    if (picture.isNull())
        qCWarning(lcOnline).noquote() << "saved-user picture not taken:" << refusal;
    return picture;
}
}

bool CheckUserInfo(QString path)
{
    if (!isRegularFile(path))
        return false;
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        qCWarning(lcOnline) << "saved-user cache cannot be read";
        return false;
    }
    probe.close();

    auto *cache = new QSettings(path, QSettings::IniFormat);
    const QString name = cache->value(QStringLiteral("UserName")).toString();
    if (cache->status() != QSettings::NoError || name.isEmpty()) {
        qCWarning(lcOnline) << "saved-user cache is damaged; no saved user";
        delete cache;
        return false;
    }

    // An earlier version wrote the saved user readable by everybody.
    fileaccess::keepOwnerOnly(path, false);
    delete UserInfo;
    UserInfo = cache;
    UserName = name;
    UserEmail = UserInfo->value(QStringLiteral("UserEmail")).toString();
    const QString stored = UserInfo->value(QStringLiteral("thumbnail")).toString();
    const QString thumbnail = checkedThumbnailPath(path, stored);
    if (!thumbnail.isEmpty() || stored.isEmpty())
        UserThumbnailPath = thumbnail;
    UserThumbnail = QImage();
    if (!UserThumbnailPath.isEmpty()) {
        fileaccess::keepOwnerOnly(UserThumbnailPath, false);
        UserThumbnail = savedPicture(UserThumbnailPath);
    }
    return true;
}

void EditUserInfo(QString path, QString name, QString email, QString thumbnailPath)
{
    // Private before the nickname and e-mail address go in; the settings
    // file is rewritten by replacing it, which keeps its mode. Narrowed again
    // afterwards in case the file was replaced meanwhile.
    // A link at the name is replaced by the file, never written through.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    QString cause;
    if (!fileaccess::keepOwnerOnly(path, true, &cause))
        qCWarning(lcOnline).noquote() << "saved-user cache cannot be made private:" << cause;
    auto *cache = new QSettings(path, QSettings::IniFormat);
    cache->setValue(QStringLiteral("UserName"), name);
    cache->setValue(QStringLiteral("UserEmail"), email);
    cache->setValue(QStringLiteral("thumbnail"), thumbnailPath);
    cache->sync();
    if (cache->status() != QSettings::NoError)
        qCWarning(lcOnline) << "saved-user cache could not be written";
    fileaccess::keepOwnerOnly(path, false);
    delete UserInfo;
    UserInfo = cache;
}

void writeSavedUser()
{
    bool saved = false;
    if (!UserThumbnailPath.isEmpty() && !UserThumbnail.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QByteArray format = QFileInfo(UserThumbnailPath).suffix().toLower().toLatin1();
        QString cause;
        OutputSet output;
        OutputFile *file = nullptr;
        saved = UserThumbnail.save(&buffer, format.isEmpty() ? "jpg" : format.constData())
                && (file = output.open(UserThumbnailPath, &cause, fileaccess::OwnerOnly)) != nullptr
                && OutputSet::write(*file, bytes, &cause) && output.commit(&cause);
        if (!cause.isEmpty())
            qCDebug(lcOnline).noquote() << "saved-user picture:" << cause;
    }
    if (!saved)
        qCDebug(lcOnline) << "saved-user picture not written";
    EditUserInfo(UserInfoPath, UserName, UserEmail, UserThumbnailPath);
}

void RemoveUserInfo()
{
    qCDebug(lcOnline) << "saved user removed";
    if (isRegularFile(UserInfoPath))
        QFile::remove(UserInfoPath);
    if (isRegularFile(UserThumbnailPath))
        QFile::remove(UserThumbnailPath);
}
