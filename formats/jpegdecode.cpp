#include "formats/jpegdecode.h"

#include "formats/largelist.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace jpegdecode {

namespace {

constexpr unsigned char Marker = 0xFF;
constexpr unsigned char StartOfImage = 0xD8;
constexpr unsigned char EndOfImage = 0xD9;
constexpr unsigned char StartOfScan = 0xDA;

bool isRestart(unsigned char m)
{
    return m >= 0xD0 && m <= 0xD7;
}

// Everything the decode changes lives here, outside the function that sets
// the jump point, so that it reads the same after a jump back.
struct State {
    jpeg_decompress_struct cinfo;
    struct Errors {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
        State *state;
    } errors;
    jpeg_progress_mgr progress;
    const std::atomic<bool> *abandon = nullptr;
    Outcome failure = Outcome::Unreadable;
    QString cause;
    Result result;
};

State *stateOf(j_common_ptr cinfo)
{
    return reinterpret_cast<State::Errors *>(cinfo->err)->state;
}

[[noreturn]] void fail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<State::Errors *>(cinfo->err)->jump, 1);
}

[[noreturn]] void onError(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    State *state = stateOf(cinfo);
    state->failure = Outcome::Unreadable;
    state->cause = QString::fromLatin1(text);
    fail(cinfo);
}

// Warnings (corrupt data the decoder works round, a progression out of
// order) leave the picture good, as they do in the picture library, and are
// not printed.
void onMessage(j_common_ptr, int) {}

// Called between rows of blocks while scans are read and between rows of
// pixels while they are written out.
void onProgress(j_common_ptr cinfo)
{
    State *state = stateOf(cinfo);
    if (state->abandon && state->abandon->load(std::memory_order_relaxed)) {
        state->failure = Outcome::Abandoned;
        fail(cinfo);
    }
    if (pastScanLimit(reinterpret_cast<j_decompress_ptr>(cinfo))) {
        state->failure = Outcome::TooManyScans;
        fail(cinfo);
    }
}

// The decoder's scale (1, 2, 4 or 8) that still covers atLeast.
int scaleFor(const QSize &full, const QSize &atLeast)
{
    int denominator = 8;
    while (denominator > 1
           && ((full.width() + denominator - 1) / denominator < atLeast.width()
               || (full.height() + denominator - 1) / denominator < atLeast.height()))
        denominator /= 2;
    return denominator;
}

// Returns normally only when the picture was decoded into state.result.
bool run(State &s, const QByteArray &bytes, const Options &options)
{
    jpeg_decompress_struct *cinfo = &s.cinfo;
    if (setjmp(s.errors.jump))
        return false;
    jpeg_create_decompress(cinfo);
    cinfo->progress = &s.progress;
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)(bytes.size()));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        s.failure = Outcome::NotJpeg;
        s.cause = QStringLiteral("no picture in it");
        return false;
    }
    s.result.fullSize = QSize(int(cinfo->image_width), int(cinfo->image_height));
    if (s.result.fullSize.isEmpty()) {
        s.failure = Outcome::NotJpeg;
        s.cause = QStringLiteral("it has no pixels");
        return false;
    }
    if (s.result.fullSize.width() > options.maxSide || s.result.fullSize.height() > options.maxSide) {
        s.failure = Outcome::TooLarge;
        return false;
    }

    QImage::Format format = QImage::Format_RGB32;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        break;
    default:
        // RGB32 holds 0xffRRGGBB in native order.
        cinfo->out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        break;
    }
    if (options.atLeast.isValid()) {
        cinfo->scale_num = 1;
        cinfo->scale_denom = unsigned(scaleFor(s.result.fullSize, options.atLeast));
    }

    if (!jpeg_start_decompress(cinfo))
        return false;
    const QSize size(int(cinfo->output_width), int(cinfo->output_height));
    s.result.image = largelist::blankPicture(size, format);
    if (s.result.image.isNull()) {
        s.failure = Outcome::OutOfMemory;
        s.cause = QStringLiteral("no memory for %1 x %2 pixels").arg(size.width()).arg(size.height());
        return false;
    }
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    // One CMYK row, converted into the picture's row.
    JSAMPARRAY cmykRow =
        cmyk ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, cinfo->output_width * 4, 1)
             : nullptr;
    while (cinfo->output_scanline < cinfo->output_height) {
        uchar *line = s.result.image.scanLine(int(cinfo->output_scanline));
        JSAMPROW row = cmyk ? cmykRow[0] : line;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
        if (cmyk) {
            // Stored inverted, as the picture library and the editors that
            // write CMYK JPEGs take them.
            const uchar *in = cmykRow[0];
            auto *out = reinterpret_cast<QRgb *>(line);
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x, in += 4)
                out[x] = qRgb(in[3] * in[0] / 255, in[3] * in[1] / 255, in[3] * in[2] / 255);
        }
    }
    // Data after the last row (further scans of a progressive picture are
    // already read) is not needed.
    jpeg_abort_decompress(cinfo);
    return true;
}

} // namespace

bool pastScanLimit(const jpeg_decompress_struct *cinfo)
{
    return cinfo->input_scan_number > MaxScans;
}

int countScans(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < 2 || b[0] != Marker || b[1] != StartOfImage)
        return 0;
    int scans = 0;
    qint64 i = 2;
    while (i + 1 < n) {
        // Anything up to the next marker (a scan's coded data, bytes the
        // decoder would skip) is passed over; in coded data a 0xFF is
        // followed by 0x00 or a restart marker.
        if (b[i] != Marker) {
            ++i;
            continue;
        }
        const unsigned char m = b[i + 1];
        if (m == Marker) { // fill byte
            ++i;
            continue;
        }
        if (m == 0x00 || isRestart(m) || m == 0x01) {
            i += 2;
            continue;
        }
        if (m == EndOfImage)
            break;
        if (i + 3 >= n)
            break;
        const int length = (b[i + 2] << 8) | b[i + 3];
        if (m == StartOfScan)
            ++scans;
        // The segment (for a scan, its header) is skipped whole.
        i += 2 + qMax(length, 2);
    }
    return scans;
}

Result decode(const QByteArray &bytes, const Options &options)
{
    Result counted;
    counted.scans = countScans(bytes);
    if (counted.scans > MaxScans) {
        counted.outcome = Outcome::TooManyScans;
        return counted;
    }

    auto s = std::make_unique<State>();
    std::memset(&s->cinfo, 0, sizeof s->cinfo);
    s->abandon = options.abandon;
    s->cinfo.err = jpeg_std_error(&s->errors.pub);
    s->errors.pub.error_exit = onError;
    s->errors.pub.emit_message = onMessage;
    s->errors.state = s.get();
    s->progress.progress_monitor = onProgress;
    const bool decoded = run(*s, bytes, options);
    jpeg_destroy_decompress(&s->cinfo);

    Result result = std::move(s->result);
    result.scans = counted.scans;
    if (decoded) {
        result.outcome = Outcome::Decoded;
        return result;
    }
    result.outcome = s->failure;
    result.cause = s->cause;
    result.image = QImage();
    return result;
}

QString describe(const Result &result, int maxSide)
{
    switch (result.outcome) {
    case Outcome::Decoded:
        return QString();
    case Outcome::NotJpeg:
        return QStringLiteral("is not a JPEG picture (%1)").arg(result.cause);
    case Outcome::TooLarge:
        return QStringLiteral("is %1 x %2 pixels; at most %3 x %3 are read")
            .arg(result.fullSize.width()).arg(result.fullSize.height()).arg(maxSide);
    case Outcome::TooManyScans:
        // Counted from the markers, or met by the decoder past the limit.
        return (result.scans > MaxScans ? QStringLiteral("is a JPEG of %1 scans").arg(result.scans)
                                        : QStringLiteral("is a JPEG of more than %1 scans").arg(MaxScans))
            + QStringLiteral("; at most %1 are read").arg(MaxScans);
    case Outcome::Abandoned:
        return QStringLiteral("was not read to its end: nothing waits for it any more");
    case Outcome::Unreadable:
        return QStringLiteral("cannot be decoded: %1").arg(result.cause);
    case Outcome::OutOfMemory:
        return QStringLiteral("cannot be decoded: %1").arg(result.cause);
    }
    return QString();
}

} // namespace jpegdecode
