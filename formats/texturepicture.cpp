#include "formats/texturepicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "app/logging.h"
#include "formats/fileaccess.h"
#include "formats/jpegdecode.h"
#include "formats/largelist.h"

namespace {

// A recoloured texture loses next to nothing at this quality; the default
// (75) took an unchanged scan texture from 5.4 MB to 2.1 MB at 34.5 dB.
constexpr int JpegQuality = 95;

// A JPEG is decoded from memory. The pixels of the largest picture taken, in
// colour, are 256 MB; its JPEG at the highest quality is about the same.
constexpr qint64 MaxJpegBytes = qint64(256) << 20;

// The picture format by the file's first bytes; empty for any other.
QByteArray formatFromContent(QIODevice &device)
{
    const QByteArray head = device.peek(8);
    if (head.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    return QByteArray();
}

// A JPEG ends with its end mark (FF D9), which no scan data can hold (a FF
// there is followed by 00 or a restart mark): a file cut short lacks it after
// its last scan header. The decoder takes such a file and draws the rows it
// lacks grey.
bool jpegEndsWhole(QFile &file)
{
    const qint64 tail = qMin<qint64>(file.size(), 64 * 1024);
    if (!file.seek(file.size() - tail))
        return true;
    const QByteArray bytes = file.read(tail);
    const int scan = bytes.lastIndexOf("\xff\xda");
    return bytes.indexOf("\xff\xd9", scan < 0 ? 0 : scan) >= 0;
}

// Up to `limit` bytes from where the file stands, in a buffer that grows
// with what is read: QIODevice::read(limit) takes memory for the whole limit
// at once, which for a small picture costs far more than its decode.
QByteArray readAtMost(QFile &file, qint64 limit)
{
    QByteArray bytes = file.read(qMin(file.size() - file.pos(), limit));
    // The file may have grown since its size was asked.
    while (bytes.size() < limit && !file.atEnd()) {
        const QByteArray more = file.read(qMin<qint64>(limit - bytes.size(), 1 << 20));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    return bytes;
}

QByteArray formatForSuffix(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    if (s == QLatin1String("bmp"))
        return QByteArrayLiteral("bmp");
    return QByteArrayLiteral("png");
}

enum class Copy { Done, Failed, NotTheSame };

// Copies the file a picture was decoded from, as long as it still is that
// file: same size, same time of change, same format.
Copy copySourceFile(const TextureSource &source, OutputFile &out, QString *cause)
{
    QFile in(source.path);
    QString why;
    if (!fileaccess::openFileBeside(in, &why)) {
        qCDebug(lcFormats).noquote() << why + QStringLiteral("; the texture is encoded anew");
        return Copy::NotTheSame;
    }
    if (in.size() != source.size || in.fileTime(QFileDevice::FileModificationTime) != source.modified
        || formatFromContent(in) != source.format) {
        qCDebug(lcFormats).noquote() << "texture" << source.path << "changed since it was read; it is encoded anew";
        return Copy::NotTheSame;
    }
    for (qint64 left = source.size; left > 0;) {
        const QByteArray chunk = in.read(qMin<qint64>(left, 4 << 20));
        if (chunk.isEmpty()) {
            const QString error = in.error() != QFileDevice::NoError ? in.errorString() : QStringLiteral("it became shorter");
            *cause = QStringLiteral("cannot read %1: %2").arg(source.path, error);
            return Copy::Failed;
        }
        if (!OutputSet::write(out, chunk, cause))
            return Copy::Failed;
        left -= chunk.size();
    }
    return Copy::Done;
}

} // namespace

TexturePicture readTexturePicture(const QString &path, const std::atomic<bool> *abandon)
{
    TexturePicture out;
    if (!QFileInfo::exists(path)) {
        out.problem = QStringLiteral("texture %1 not found").arg(path);
        return out;
    }
    QString real;
    if (!fileaccess::staysInItsFolder(path, &real)) {
        out.problem = QStringLiteral("texture %1 is a link out of the model's folder (to %2)").arg(path, real);
        return out;
    }
    if (!fileaccess::isRegularFile(path)) {
        out.problem = QStringLiteral("texture %1 is not a regular file").arg(path);
        return out;
    }
    QFile file(path);
    QString cause;
    if (!fileaccess::openRegularFile(file, &cause)) {
        out.problem = QStringLiteral("texture %1 cannot be read: %2").arg(path, cause);
        return out;
    }
    const QByteArray format = formatFromContent(file);
    if (format.isEmpty()) {
        out.problem = QStringLiteral("texture %1 is not a JPEG, PNG, BMP or GIF picture").arg(path);
        return out;
    }
    if (format == "jpeg") {
        // Our own decoder reads the header, refuses a picture too large from
        // it, and says in its own words why a picture cannot be decoded (a
        // precision it does not take, no picture in the file), which the
        // picture library's reader does not pass on.
        if (file.size() > MaxJpegBytes) {
            out.problem = QStringLiteral("texture %1 is a JPEG of %2 bytes; at most %3 are read")
                              .arg(path).arg(file.size()).arg(MaxJpegBytes);
            return out;
        }
        qCDebug(lcFormats).noquote() << "decoding texture" << path;
        // Bounded again: the file may have grown since its size was asked.
        const QByteArray bytes = readAtMost(file, MaxJpegBytes + 1);
        if (bytes.size() > MaxJpegBytes) {
            out.problem = QStringLiteral("texture %1 is a JPEG of more than %2 bytes; at most %2 are read")
                              .arg(path).arg(MaxJpegBytes);
            return out;
        }
        jpegdecode::Options options;
        options.maxSide = MaxTextureSide;
        options.abandon = abandon;
        const jpegdecode::Result decoded = jpegdecode::decode(bytes, options);
        if (decoded.outcome != jpegdecode::Outcome::Decoded) {
            out.problem = QStringLiteral("texture %1 %2").arg(path, jpegdecode::describe(decoded, MaxTextureSide));
            out.abandoned = decoded.outcome == jpegdecode::Outcome::Abandoned;
            return out;
        }
        out.image = decoded.image;
    } else {
        // Only the decoder of that format, whatever else is installed.
        QImageReader reader(&file, format);
        reader.setAutoDetectImageFormat(false);
        QSize size = reader.size();
        if (!size.isValid()) {
            out.problem = QStringLiteral("texture %1 cannot be read: %2").arg(path, reader.errorString());
            return out;
        }
        if (format == "gif")
            size = size.expandedTo(gifScreenSize(file.peek(10)));
        if (size.width() > MaxTextureSide || size.height() > MaxTextureSide) {
            out.problem = QStringLiteral("texture %1 is %2 x %3 pixels; at most %4 x %4 are read")
                              .arg(path).arg(size.width()).arg(size.height()).arg(MaxTextureSide);
            return out;
        }
        qCDebug(lcFormats).noquote() << "decoding texture" << path;
        // Read into a picture made ready for it, which the decoders of the
        // common formats fill in place.
        out.image = largelist::blankPicture(size, reader.imageFormat());
        if (!reader.read(&out.image))
            out.image = QImage();
        if (out.image.isNull()) {
            out.problem = QStringLiteral("texture %1 cannot be read: %2").arg(path, reader.errorString());
            return out;
        }
    }
    if (out.image.width() > MaxTextureSide || out.image.height() > MaxTextureSide) {
        out.problem = QStringLiteral("texture %1 decodes to %2 x %3 pixels; at most %4 x %4 are read")
                          .arg(path).arg(out.image.width()).arg(out.image.height()).arg(MaxTextureSide);
        out.image = QImage();
        return out;
    }
    if (format == "jpeg" && !jpegEndsWhole(file))
        out.problem = QStringLiteral("texture %1 is cut short; the rows it lacks are drawn grey").arg(path);
    out.source = {path, format, file.size(), file.fileTime(QFileDevice::FileModificationTime)};
    return out;
}

QSize gifScreenSize(const QByteArray &head)
{
    if (head.size() < 10 || !(head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return QSize();
    const auto *b = reinterpret_cast<const uchar *>(head.constData());
    return QSize(b[6] | b[7] << 8, b[8] | b[9] << 8);
}

QString textureExportSuffix(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg") || s == QLatin1String("png") || s == QLatin1String("bmp"))
        return suffix;
    return QStringLiteral("png");
}

bool writeTexturePicture(const QImage &image, const TextureSource *unchangedFrom, const QString &suffix,
                         OutputFile &out, QString *cause)
{
    const QByteArray format = formatForSuffix(suffix);
    if (unchangedFrom && unchangedFrom->format == format) {
        switch (copySourceFile(*unchangedFrom, out, cause)) {
        case Copy::Done:
            return true;
        case Copy::Failed:
            return false;
        case Copy::NotTheSame:
            break;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg")
        writer.setQuality(JpegQuality);
    if (!writer.write(image)) {
        *cause = QStringLiteral("cannot encode the texture as %1: %2").arg(QString::fromLatin1(format), writer.errorString());
        return false;
    }
    return OutputSet::write(out, bytes, cause);
}
