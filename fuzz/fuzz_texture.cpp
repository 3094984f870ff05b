// libFuzzer target for the texture picture reader: the bytes are the picture
// file beside a model. Whatever they are, the reader either refuses them with
// a cause or gives a picture within the size it promises, and a JPEG's decode
// stays within its scan limit.
#include "fuzz/fuzz_common.h"
#include "formats/jpegdecode.h"
#include "formats/texturepicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir *folder = nullptr;

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    silenceQtMessages();
    // The picture plugins are found through the application's library paths.
    static QCoreApplication app(*argc, *argv);
    folder = new QTemporaryDir(QStringLiteral("/dev/shm/fuzz_texture.XXXXXX"));
    if (!folder->isValid())
        folder = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString path = folder->filePath(QStringLiteral("texture.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            __builtin_trap();
    }
    const TexturePicture picture = readTexturePicture(path);
    if (picture.image.isNull()) {
        if (picture.problem.isEmpty())
            __builtin_trap();
    } else {
        if (picture.image.width() > MaxTextureSide || picture.image.height() > MaxTextureSide)
            __builtin_trap();
        if (picture.source.path != path || picture.source.size != qint64(size))
            __builtin_trap();
    }

    // The JPEG decoder alone, as the member's picture uses it: scaled down
    // and within its own side limit.
    jpegdecode::Options options;
    options.maxSide = 4096;
    options.atLeast = QSize(62, 62);
    const jpegdecode::Result decoded = jpegdecode::decode(bytes, options);
    if ((decoded.outcome == jpegdecode::Outcome::Decoded) == decoded.image.isNull())
        __builtin_trap();
    if (decoded.outcome == jpegdecode::Outcome::Decoded
        && (decoded.scans > jpegdecode::MaxScans || decoded.image.width() > 4096 || decoded.image.height() > 4096))
        __builtin_trap();
    return 0;
}
