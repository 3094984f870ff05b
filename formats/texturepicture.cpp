#include "formats/texturepicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "formats/fileaccess.h"
#include "formats/largelist.h"

TexturePicture readTexturePicture(const QString &path)
{
    TexturePicture out;
    if (!QFileInfo::exists(path)) {
        out.problem = QStringLiteral("texture %1 not found").arg(path);
        return out;
    }
    if (!fileaccess::isRegularFile(path)) {
        out.problem = QStringLiteral("texture %1 is not a regular file").arg(path);
        return out;
    }
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid()) {
        out.problem = QStringLiteral("texture %1 cannot be read: %2").arg(path, reader.errorString());
        return out;
    }
    if (size.width() > MaxTextureSide || size.height() > MaxTextureSide) {
        out.problem = QStringLiteral("texture %1 is %2 x %3 pixels; at most %4 x %4 are read")
                          .arg(path).arg(size.width()).arg(size.height()).arg(MaxTextureSide);
        return out;
    }
    // Read into a picture made ready for it, which the decoders of the
    // common formats fill in place.
    out.image = largelist::blankPicture(size, reader.imageFormat());
    if (!reader.read(&out.image))
        out.image = QImage();
    if (out.image.isNull())
        out.problem = QStringLiteral("texture %1 cannot be read: %2").arg(path, reader.errorString());
    return out;
}

bool encodeTexturePicture(const QImage &image, const QString &suffix, QByteArray *bytes, QString *cause)
{
    QBuffer buffer(bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, suffix.toLower().toLatin1());
    if (!writer.write(image)) {
        *cause = QStringLiteral("cannot encode the texture as %1: %2").arg(suffix, writer.errorString());
        return false;
    }
    return true;
}
