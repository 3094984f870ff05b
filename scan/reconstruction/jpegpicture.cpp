#include "scan/reconstruction/jpegpicture.h"

#include "formats/jpegdecode.h"

#include <QByteArray>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace recon {

namespace {

// Columns decoded beyond the part on each side, in output pixels: the
// upsampling of a block's colour reads its neighbours', and the first and
// last blocks decoded have none. (Skipped rows leave the next row's
// neighbours in place.)
constexpr int EdgeMargin = 16;
// The widest block in output pixels (four brightness samples to a colour
// one, eight pixels each): cropping widens the columns to whole blocks.
constexpr int MaxBlockWidth = 32;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    // The library's words for what ended the picture's decode, as it first
    // said them.
    char words[JMSG_LENGTH_MAX];
};

// The picture in memory. Where it ends before its end marker, one stands in
// (so that a picture without one still decodes); a picture whose rows need
// more than there is, or whose scans run past its end, is refused.
struct MemorySource {
    jpeg_source_mgr pub;
    bool ranOut = false;
};

// Called between rows of blocks while scans are read: a picture whose
// markers hid scans from the count is stopped at the same bound.
struct ScanLimit {
    jpeg_progress_mgr pub;
    bool met = false;
};

MemorySource *memorySource(j_common_ptr cinfo)
{
    return reinterpret_cast<MemorySource *>(reinterpret_cast<j_decompress_ptr>(cinfo)->src);
}

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    auto *errors = reinterpret_cast<ErrorManager *>(cinfo->err);
    if (errors->words[0] == '\0')
        (*cinfo->err->format_message)(cinfo, errors->words);
    std::longjmp(errors->jump, 1);
}

// A warning is corrupt data the decoder would work round with rows made up
// from nothing (the picture library takes such a picture as good): the
// capture never writes one, so the picture is refused in the warning's
// words. Other messages are not printed.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        errorExit(cinfo);
}

// The picture ran out before its last row: refused in the library's words
// for it.
[[noreturn]] void endedEarly(j_common_ptr cinfo)
{
    cinfo->err->msg_code = JWRN_JPEG_EOF;
    errorExit(cinfo);
}

void noOp(j_decompress_ptr) {}

void watchScans(j_common_ptr cinfo)
{
    if (!jpegdecode::pastScanLimit(reinterpret_cast<j_decompress_ptr>(cinfo)))
        return;
    reinterpret_cast<ScanLimit *>(cinfo->progress)->met = true;
    errorExit(cinfo);
}

boolean fillInput(j_decompress_ptr cinfo)
{
    static const JOCTET endMarker[2] = {0xFF, JPEG_EOI};
    MemorySource *src = memorySource(reinterpret_cast<j_common_ptr>(cinfo));
    src->ranOut = true;
    src->pub.next_input_byte = endMarker;
    src->pub.bytes_in_buffer = sizeof endMarker;
    return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr *src = cinfo->src;
    if (count <= 0)
        return;
    const size_t n = std::min(size_t(count), src->bytes_in_buffer);
    src->next_input_byte += n;
    src->bytes_in_buffer -= n;
}

bool isExif(const jpeg_saved_marker_ptr marker)
{
    return marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6
        && std::memcmp(marker->data, "Exif\0\0", 6) == 0;
}

// One decompressor a thread, used again for each picture (its set-up and
// tables cost more than a small picture's decode), and the thread's pixels.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource source;
    ScanLimit scanLimit;
    bool ready = false;
    std::vector<std::uint8_t> pixels;

    Decoder()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        cinfo.err = jpeg_std_error(&err.pub);
        err.pub.error_exit = errorExit;
        err.pub.emit_message = onMessage;
        if (setjmp(err.jump))
            return;
        jpeg_create_decompress(&cinfo);
        source.pub.init_source = noOp;
        source.pub.fill_input_buffer = fillInput;
        source.pub.skip_input_data = skipInput;
        source.pub.resync_to_restart = jpeg_resync_to_restart;
        source.pub.term_source = noOp;
        cinfo.src = &source.pub;
        scanLimit.pub.progress_monitor = watchScans;
        cinfo.progress = &scanLimit.pub;
        // The orientation tag is in an APP1 (Exif) segment.
        jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xffff);
        ready = true;
    }
    ~Decoder()
    {
        if (ready)
            jpeg_destroy_decompress(&cinfo);
    }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;
};

// The header of `data` read, and the output size at 1/`reduction` worked out;
// the decoder is left ready to decode (Decoded) or reset.
JpegOutcome readHeader(Decoder &d, const std::uint8_t *data, std::size_t bytes, int reduction)
{
    j_decompress_ptr cinfo = &d.cinfo;
    if (setjmp(d.err.jump)) {
        jpeg_abort_decompress(cinfo);
        return JpegOutcome::Refused;
    }
    d.source.pub.next_input_byte = data;
    d.source.pub.bytes_in_buffer = bytes;
    d.source.ranOut = false;
    d.scanLimit.met = false;
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_abort_decompress(cinfo);
        return JpegOutcome::Refused;
    }
    bool exif = false;
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next)
        exif = exif || isExif(m);
    // Four channels are converted by the picture library itself, and a
    // header without Huffman tables (a video frame) gets its tables there.
    const bool noTables = !cinfo->ac_huff_tbl_ptrs[0] && !cinfo->ac_huff_tbl_ptrs[1] && !cinfo->dc_huff_tbl_ptrs[0]
        && !cinfo->dc_huff_tbl_ptrs[1];
    if (exif || cinfo->num_components == 4 || noTables) {
        jpeg_abort_decompress(cinfo);
        return JpegOutcome::NotHandled;
    }
    cinfo->scale_num = 1;
    cinfo->scale_denom = unsigned(reduction);
    cinfo->out_color_space = JCS_EXT_BGR;
    cinfo->out_color_components = 3;
    jpeg_calc_output_dimensions(cinfo);
    return JpegOutcome::Decoded;
}

// Rows [`firstRow`, `endRow`) of columns [`left`, `right`) (widened to whole
// blocks: `cropLeft` and `stride` say where they start and how wide a row
// is) into the thread's pixels, which hold enough for them.
JpegOutcome decodeRows(Decoder &d, JDIMENSION left, JDIMENSION right, JDIMENSION firstRow, JDIMENSION endRow,
                       JDIMENSION &cropLeft, std::size_t &stride)
{
    j_decompress_ptr cinfo = &d.cinfo;
    if (setjmp(d.err.jump)) {
        jpeg_abort_decompress(cinfo);
        return d.scanLimit.met ? JpegOutcome::TooManyScans : JpegOutcome::Refused;
    }
    // A picture of several scans is read whole here, up to the scan limit.
    if (!jpeg_start_decompress(cinfo) || d.source.ranOut)
        endedEarly(reinterpret_cast<j_common_ptr>(cinfo));
    JDIMENSION cropWidth = right - left;
    cropLeft = left;
    if (cropWidth < cinfo->output_width)
        jpeg_crop_scanline(cinfo, &cropLeft, &cropWidth);
    stride = std::size_t(cropWidth) * 3;
    if (std::size_t(endRow - firstRow) * stride > d.pixels.size()) {
        jpeg_abort_decompress(cinfo);
        return JpegOutcome::Refused;
    }
    if (firstRow > 0)
        jpeg_skip_scanlines(cinfo, firstRow);
    std::uint8_t *const base = d.pixels.data();
    while (cinfo->output_scanline < endRow) {
        JSAMPROW rows[16];
        const JDIMENSION at = cinfo->output_scanline - firstRow;
        const JDIMENSION count = std::min<JDIMENSION>(16, endRow - cinfo->output_scanline);
        for (JDIMENSION r = 0; r < count; ++r)
            rows[r] = base + (at + r) * stride;
        if (jpeg_read_scanlines(cinfo, rows, count) == 0)
            endedEarly(reinterpret_cast<j_common_ptr>(cinfo));
    }
    // What follows the last row is not read (nor does the picture library
    // refuse a picture for it).
    jpeg_abort_decompress(cinfo);
    return JpegOutcome::Decoded;
}

bool looksLikeJpeg(const std::uint8_t *data, std::size_t bytes)
{
    return bytes >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

Decoder &threadDecoder()
{
    thread_local Decoder decoder;
    return decoder;
}

// The calling thread's decoder with the header of `data` read (Decoded), or
// null with the reason in `outcome`.
Decoder *decoderAfterHeader(const std::uint8_t *data, std::size_t bytes, int reduction, JpegOutcome &outcome)
{
    Decoder &decoder = threadDecoder();
    decoder.err.words[0] = '\0';
    outcome = JpegOutcome::NotHandled;
    if (!decoder.ready || reduction < 1 || !looksLikeJpeg(data, bytes))
        return nullptr;
    if (bytes > std::size_t(std::numeric_limits<int>::max())) {
        outcome = JpegOutcome::Refused;
        return nullptr;
    }
    // Counted before cv::imdecode could be handed the picture too.
    if (jpegdecode::countScans(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(bytes)))
        > jpegdecode::MaxScans) {
        outcome = JpegOutcome::TooManyScans;
        return nullptr;
    }
    outcome = readHeader(decoder, data, bytes, reduction);
    return outcome == JpegOutcome::Decoded ? &decoder : nullptr;
}

// The decoder's words for a refusal of the calling thread's last picture.
void tellWords(JpegOutcome outcome, std::string *words)
{
    if (!words)
        return;
    words->clear();
    if (outcome == JpegOutcome::Refused)
        *words = threadDecoder().err.words;
}

} // namespace

int jpegReduction(int imreadFlag)
{
    switch (imreadFlag) {
    case cv::IMREAD_COLOR:
        return 1;
    case cv::IMREAD_REDUCED_COLOR_2:
        return 2;
    case cv::IMREAD_REDUCED_COLOR_4:
        return 4;
    case cv::IMREAD_REDUCED_COLOR_8:
        return 8;
    default:
        return 0;
    }
}

JpegOutcome jpegPictureSize(const std::uint8_t *data, std::size_t bytes, int reduction, cv::Size &size,
                            std::string *words)
{
    JpegOutcome header;
    Decoder *d = decoderAfterHeader(data, bytes, reduction, header);
    tellWords(header, words);
    if (!d)
        return header;
    size = cv::Size(int(d->cinfo.output_width), int(d->cinfo.output_height));
    jpeg_abort_decompress(&d->cinfo);
    return JpegOutcome::Decoded;
}

JpegOutcome decodeJpegPart(const std::uint8_t *data, std::size_t bytes, int reduction, cv::Size expected,
                           const cv::Rect &part, cv::Mat &out, std::string *words)
{
    JpegOutcome header;
    Decoder *d = decoderAfterHeader(data, bytes, reduction, header);
    tellWords(header, words);
    if (!d)
        return header;
    const cv::Rect whole(cv::Point(0, 0), expected);
    if (int(d->cinfo.output_width) != expected.width || int(d->cinfo.output_height) != expected.height
        || part.empty() || (part & whole) != part) {
        jpeg_abort_decompress(&d->cinfo);
        return JpegOutcome::Refused;
    }
    const int left = std::max(0, part.x - EdgeMargin), right = std::min(expected.width, part.br().x + EdgeMargin);
    const int top = part.y, bottom = part.br().y;
    // The buffer only grows: a thread's first looks and parts alternate, and
    // each growth fills the bytes it adds.
    const std::size_t needed = std::size_t(bottom - top) * std::min(expected.width, right - left + MaxBlockWidth) * 3;
    try {
        if (d->pixels.size() < needed)
            d->pixels.resize(needed);
    } catch (...) {
        jpeg_abort_decompress(&d->cinfo);
        throw;
    }
    JDIMENSION cropLeft = 0;
    std::size_t stride = 0;
    const JpegOutcome decoded = decodeRows(*d, JDIMENSION(left), JDIMENSION(right), JDIMENSION(top),
                                           JDIMENSION(bottom), cropLeft, stride);
    tellWords(decoded, words);
    if (decoded != JpegOutcome::Decoded)
        return decoded;
    const cv::Mat rows(bottom - top, int(stride / 3), CV_8UC3, d->pixels.data(), stride);
    out = rows(cv::Rect(part.x - int(cropLeft), part.y - top, part.width, part.height));
    return JpegOutcome::Decoded;
}

} // namespace recon
