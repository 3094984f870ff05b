#pragma once
// The texture picture of a model: read with its size checked first, and
// encoded for writing beside an exported model.
//
// A picture may be at most 8192 pixels on each side: 256 MB decoded, about
// 340 MB more as a GL texture with its smaller levels, and a size every GL
// driver we draw with accepts. Scan textures are 4096 on a side. A larger
// picture is refused from its header alone, before anything is decoded: a
// 300-byte file can claim 65500 x 65500 pixels (16 GB), and most decoders
// would decode such a picture whole before it could be scaled down. The
// model is then shown in its single colour.
#include <QByteArray>
#include <QImage>
#include <QString>

constexpr int MaxTextureSide = 8192;

struct TexturePicture {
    QImage image;     // null when the picture cannot be used
    QString problem;  // why it cannot, or how it was scaled; empty otherwise
};

// Reads the picture at path: a regular file only, its size read from the
// header before anything is decoded.
TexturePicture readTexturePicture(const QString &path);

// The picture in the format its file suffix names ("jpg", "png"); false with
// the cause when it cannot be encoded.
bool encodeTexturePicture(const QImage &image, const QString &suffix, QByteArray *bytes, QString *cause);
