#pragma once
// The texture picture of a model: read with its size checked first, and
// written beside an exported model.
//
// A picture may be at most 8192 pixels on each side: 256 MB decoded, about
// 340 MB more as a GL texture with its smaller levels, and a size every GL
// driver we draw with accepts. Scan textures are 4096 on a side. A larger
// picture is refused from its header alone, before anything is decoded: a
// 300-byte file can claim 65500 x 65500 pixels (16 GB), and most decoders
// would decode such a picture whole before it could be scaled down. The
// model is then shown in its single colour.
//
// Only the raster formats a texture comes in are decoded (JPEG, PNG, BMP and
// GIF), told by the file's first bytes whatever its name: a vector picture
// can name other files to draw, claim any size and take minutes to draw. A
// JPEG's work is bounded too: one of more scans than any camera or editor
// writes is refused before it is decoded (formats/jpegdecode.h), and its
// decode ends early when the caller no longer waits for it.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

class OutputFile;

constexpr int MaxTextureSide = 8192;

// The file a texture picture was decoded from, as it was then.
struct TextureSource {
    QString path;       // empty when no picture was decoded
    QByteArray format;  // by content: "jpeg", "png", "bmp" or "gif"
    qint64 size = -1;
    QDateTime modified;
};

struct TexturePicture {
    QImage image;     // null when the picture cannot be used
    // Why it cannot be used, or what is wrong with the picture that is (a
    // JPEG cut short); empty otherwise.
    QString problem;
    // The decode was ended by the caller's flag: nothing is wrong with the
    // picture, and nobody waits for it.
    bool abandoned = false;
    TextureSource source;  // set with the image
};

// The size a GIF is drawn at: its logical screen (the header's bytes 6 to
// 9), which its decoder fills whole whatever size it reports from the
// header first. Invalid when head is not a GIF's header.
QSize gifScreenSize(const QByteArray &head);

// Reads the picture at path: a regular file in the folder it is named in
// (not a link out of it), one of the raster formats, its size read from the
// header before anything is decoded. Setting *abandon (from any thread) ends
// a JPEG's decode early, with `abandoned` set.
TexturePicture readTexturePicture(const QString &path, const std::atomic<bool> *abandon = nullptr);

// The suffix a texture is written under beside an exported model: its own
// when it names a format the texture is written in (jpg, jpeg, png, bmp, in
// any letter case), otherwise "png" (no suffix, gif, anything else).
QString textureExportSuffix(const QString &suffix);

// Writes the texture into out, in the format its suffix names (see
// textureExportSuffix). While the picture is unchanged (source given) and its
// file is still the one it was decoded from, in that format, the file's bytes
// are copied as they are; otherwise the picture is encoded, a JPEG at quality
// 95. False with the cause when it cannot be written.
bool writeTexturePicture(const QImage &image, const TextureSource *unchangedFrom, const QString &suffix,
                         OutputFile &out, QString *cause);
