#include "capture/framesaver.h"

#include "app/logging.h"
#include "capture/cropregion.h"
#include "formats/fileaccess.h"
#include "scan/scanpicturename.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

QString scanPicturePath(const QString &folder, char camera, int n, bool alternativeSet, int quality)
{
    if (alternativeSet && (quality == 0 || quality == 1)) {
        // The first two and the last two of the 34 are not kept.
        if (n < 2 || n > 31)
            return QString();
        n -= 2;
    }
    // Named as the reconstruction looks the pictures up.
    const ScanCamera which = camera == '1' ? ScanCamera::Top : ScanCamera::Bottom;
    return folder + QLatin1Char('/') + QString::fromStdString(scanPictureFileName(which, n));
}

QString scanPictureTemporaryTemplate(const QString &fileName)
{
    return OutputSet::temporaryPrefix(fileName) + QStringLiteral("XXXXXX");
}

QImage cropScanPicture(const QImage &picture, const cameracrop &region)
{
    if (region.frame_width == 0 && region.frame_height == 0)
        return picture;
    // 64-bit while the edges are put in order: the record comes from a signal.
    qint64 left = region.pos_x, top = region.pos_y;
    qint64 width = region.frame_width, height = region.frame_height;
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    const QRect rect{int(left), int(top), int(width), int(height)};
    const int depth = picture.depth();
    if (picture.rect().contains(rect) && depth >= 8 && depth % 8 == 0) {
        // Inside the picture: a view on its rows, as no pixel needs to change.
        const uchar *first = picture.constScanLine(rect.top()) + rect.left() * (depth / 8);
        return QImage(first, rect.width(), rect.height(), picture.bytesPerLine(), picture.format());
    }
    return picture.copy(rect);
}

// Puts `from` in the place of `to`. On POSIX systems the rename replaces an
// older picture of the name at once; where it refuses to replace, the older
// one goes first. Either way the name never shows a partial picture.
static bool replaceFile(const QString &from, const QString &to, QString *error)
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (std::rename(source.constData(), target.constData()) == 0)
        return true;
    int cause = errno;
    if (QFile::exists(to) && QFile::remove(to)) {
        if (std::rename(source.constData(), target.constData()) == 0)
            return true;
        cause = errno;
    }
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(to, qt_error_string(cause));
    return false;
}

// Writes all of `bytes` to the descriptor. A short write is followed by
// another, which then fails with the system's cause (a full disk, the file
// size limit); QFile would report such a short write without one.
static bool writeAll(int fd, const QByteArray &bytes, QString *cause)
{
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *cause = n < 0 ? qt_error_string(errno) : QStringLiteral("nothing written");
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

bool writeScanPicture(const QImage &picture, const QString &path, QString *error)
{
    // Encoded in memory, written beside its place under a name of its own,
    // then renamed: a failed write leaves nothing under the picture's name.
    // No sync to disk: the series is read back within minutes, and waiting
    // for the disk on every picture would hold up the capture.
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArrayLiteral("JPG"));
        writer.setQuality(100);
        if (!writer.write(picture)) {
            if (error)
                *error = QStringLiteral("cannot encode %1: %2").arg(path, writer.errorString());
            return false;
        }
    }
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + scanPictureTemporaryTemplate(target.fileName()));
    if (!file.open()) {
        if (error)
            *error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return false;
    }
    QString cause;
    if (!writeAll(file.handle(), encoded, &cause)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
        return false;
    }
    file.close();
    if (!replaceFile(file.fileName(), path, error))
        return false;
    file.setAutoRemove(false);
    return true;
}

QString scanPictureNotSavedMessage()
{
    return QCoreApplication::translate(
        "FrameSaver", "ERROR: A scan picture could not be saved. Please check the free disk space, then scan again.");
}

QString FrameSaver::workingFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/temp");
}

FrameSaver::Identity FrameSaver::identityOf(Camera camera)
{
    if (camera == Camera::Top)
        return {"SaveImgT", "T", "Top", '1'};
    return {"SaveImgB", "B", "Bottom", '0'};
}

FrameSaver::FrameSaver(Camera camera, const QString &folder, QObject *parent)
    : QObject(parent), imageDir(folder), m_id(identityOf(camera))
{
    registerCameraCropType();
    qCDebug(lcCamera) << m_id.className << "constructor";
    qCDebug(lcCamera).noquote() << m_id.className << "imageDir =" << imageDir;
}

FrameSaver::~FrameSaver()
{
    qCDebug(lcCamera).noquote() << QLatin1Char('~') + QLatin1String(m_id.className);
}

void FrameSaver::savePicture(QImage picture)
{
    const QString path = scanPicturePath(imageDir, m_id.digit, m_count, m_alternativeSet, m_quality);
    ++m_count;
    if (path.isEmpty()) {
        qCDebug(lcCamera).noquote() << "ERROR: Save image" << m_id.letter << "more than 34 pictures";
        return;
    }
    qCDebug(lcCamera).noquote() << "file path =" << path;
    QString error;
    if (writeScanPicture(cropScanPicture(picture, region), path, &error))
        return;
    qCWarning(lcCamera).noquote() << "ERROR: save" << m_id.camera << "image error:" << error;
    ++m_failed;
    emit signalSaveImgFailed(error);
}

void FrameSaver::restartSeries()
{
    m_count = 0;
    m_failed = 0;
}

void FrameSaver::countFailures(int serial)
{
    emit failuresCounted(serial, m_failed);
}

void FrameSaver::setRegion(QVariant region)
{
    takeRegion(region, "setRegion");
}

void FrameSaver::setDefaultRegion(QVariant region)
{
    takeRegion(region, "setDefaultRegion");
}

void FrameSaver::setAlternativeSet(bool enabled)
{
    m_alternativeSet = enabled;
    qCDebug(lcCamera).nospace() << "flag_NewSaveImg" << m_id.letter << " = " << enabled;
}

void FrameSaver::setQualityMode(int quality)
{
    m_quality = quality;
    qCDebug(lcCamera).nospace() << "flag_Mode" << m_id.letter << " = " << quality;
}

void FrameSaver::takeRegion(const QVariant &variant, const char *slotName)
{
    region = cropFromVariant(variant);
    qCDebug(lcCamera).noquote() << QByteArray(slotName) + m_id.letter << region.pos_x << region.pos_y << region.frame_width << region.frame_height;
}
