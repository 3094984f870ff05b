#pragma once
// JPEG pictures from outside, decoded with their work bounded, not only
// their size.
//
// A progressive JPEG is decoded a scan at a time, and each scan goes over
// every block of the picture however few bytes it holds: a scan of ten bytes
// costs as much as a full one, about 9 ms at 8192 x 8192 pixels. A file of
// many empty scans is small and passes every size check, yet decodes for as
// long as it has scans (30000 scans in 300 KB: four and a half minutes).
// Cameras write one scan (or one for each colour), the JPEG library's
// progressive mode ten (six for a grey picture), and editors that tune their
// progression a few dozen at most: a JPEG of more than MaxScans scans is
// refused. Its scans are counted from its markers before anything is
// decoded, and the decoder stops all the same should it meet more.
//
// The decoder also looks, between every few rows of blocks, at a flag its
// caller may set from another thread: a decode nobody waits for any more
// ends there.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

struct jpeg_decompress_struct;

namespace jpegdecode {

constexpr int MaxScans = 100;

// Whether a decode of the JPEG library has met more than MaxScans scans: the
// test of this decoder's progress monitor, for any other decoder of the same
// library to end its decode by the same bound.
bool pastScanLimit(const jpeg_decompress_struct *cinfo);

// The scans (start-of-scan markers) of the JPEG in bytes, counted by walking
// its marker segments and skipping its scans' coded data; nothing is
// decoded. Segments are skipped by their length, so the markers of a picture
// inside one (an Exif thumbnail) are not counted. The walk ends at the end
// marker or at the end of the bytes.
int countScans(const QByteArray &bytes);

enum class Outcome {
    Decoded,
    NotJpeg,       // the header cannot be read
    TooLarge,      // wider or taller than the caller takes
    TooManyScans,  // more than MaxScans scans
    Abandoned,     // the caller's flag was set
    Unreadable,    // the decoder failed on the picture's data
    OutOfMemory,
};

struct Options {
    // Pictures wider or taller than this are refused from their header.
    int maxSide = 8192;
    // When valid, the picture is decoded at the smallest of its full size,
    // a half, a quarter and an eighth that still covers this size (or at an
    // eighth): the caller then scales only a little.
    QSize atLeast;
    // Set from any thread to end the decode; may be null.
    const std::atomic<bool> *abandon = nullptr;
};

struct Result {
    Outcome outcome = Outcome::NotJpeg;
    QImage image;      // set when Decoded: grey (Grayscale8) or colour (RGB32)
    QSize fullSize;    // as the header gives it, once it was read
    int scans = 0;     // as counted from its markers
    QString cause;     // why it was not decoded, in the decoder's words where they help
};

// Decodes the JPEG in bytes. A picture that ends early is decoded with the
// rows it lacks drawn grey, as the picture library does; a warning about
// corrupt data leaves the picture good.
Result decode(const QByteArray &bytes, const Options &options);

// The cause of a refusal as a clause after the picture's name ("has 30000
// scans; at most 100 are read"); empty when it was decoded.
QString describe(const Result &result, int maxSide);

} // namespace jpegdecode
