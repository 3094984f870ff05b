#pragma once

// JPEG pictures decoded straight with the system's JPEG library, reduced in
// the decoder and, where only a part of the picture is wanted, only that
// part: its rows and (in whole blocks, of which the part is then taken) its
// columns. The pixels are the picture library's own (cv::imdecode with the
// matching IMREAD_REDUCED_COLOR_* flag) to the bit, where the picture is
// whole: the same library, the same DCT method and upsampling, the same
// output order (BGR). A file this
// reader does not take on (not a JPEG, four colour channels, an orientation
// tag, no Huffman tables in its header) is left to cv::imdecode.
//
// A picture's work is bounded as a texture's is (formats/jpegdecode.h): a
// JPEG of more than jpegdecode::MaxScans scans, counted from its markers, is
// refused before anything is decoded, by this reader or by cv::imdecode, and
// the decode stops should it meet more all the same.

#include <opencv2/core.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace recon {

enum class JpegOutcome {
    Decoded,
    Refused, // not decodable, cut short, or not of the expected size
    TooManyScans, // more scans than any camera or editor writes
    NotHandled, // left to cv::imdecode
};

// 1, 2, 4 or 8 for IMREAD_COLOR and IMREAD_REDUCED_COLOR_2/4/8; 0 for any
// other flag (which this reader does not take on).
int jpegReduction(int imreadFlag);

// The size of the picture in `data` decoded at 1/`reduction`, read from its
// header only; NotHandled where cv::imdecode must decode it to tell. When
// Refused, `words` (if given) holds the JPEG library's words for why, where
// it said any ("Premature end of JPEG file").
JpegOutcome jpegPictureSize(const std::uint8_t *data, std::size_t bytes, int reduction, cv::Size &size,
                            std::string *words = nullptr);

// Decodes `part` of the picture in `data` at 1/`reduction`, which must come
// out at `expected` (checked against the header before anything is
// allocated), as 8-bit BGR into `out`: a view into the calling thread's
// buffer, which that thread's next call overwrites. A part that ends above
// the picture's last row leaves the rows below it unread: a picture cut short
// there decodes. Corrupt data the library would work round (it warns, and
// makes up what it could not decode) refuses the picture: the capture never
// writes any. When Refused, `words` (if given) holds the library's words for
// why, where it said any ("Corrupt JPEG data: premature end of data
// segment").
JpegOutcome decodeJpegPart(const std::uint8_t *data, std::size_t bytes, int reduction, cv::Size expected,
                           const cv::Rect &part, cv::Mat &out, std::string *words = nullptr);

} // namespace recon
