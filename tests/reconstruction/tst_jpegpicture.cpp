// The reconstruction's JPEG reader: every part of a picture, at every
// reduction, in every common layout (colour subsampled or not, grey,
// progressive), has the picture library's own pixels; it refuses the damaged
// pictures the picture library refuses and takes those it takes, and leaves
// to it the pictures it does not take on. Its work is bounded as the texture
// decoder's: a picture of more scans than any camera writes is refused.
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "formats/jpegdecode.h"
#include "scan/reconstruction/jpegpicture.h"
#include "support/processcost.h"
#include "support/scanbomb.h"

Q_DECLARE_METATYPE(cv::Rect)
Q_DECLARE_METATYPE(recon::JpegOutcome)

namespace {

using recon::JpegOutcome;

struct Layout {
    int hSample = 2, vSample = 2; // of the brightness, against the colours'
    bool grey = false;
    bool progressive = false;
    bool exif = false;
};

// Not a multiple of any block size, so that the last blocks are partial.
const cv::Size PictureSize(421, 317);

cv::Mat testPicture()
{
    // Noise over gradients: every pixel differs from its neighbours, so a
    // part one pixel off shows.
    cv::Mat noise(PictureSize, CV_8UC3);
    cv::RNG rng(37);
    rng.fill(noise, cv::RNG::UNIFORM, 0, 96);
    cv::Mat picture(PictureSize, CV_8UC3);
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x)
            picture.at<cv::Vec3b>(y, x) =
                cv::Vec3b(uchar(x * 150 / picture.cols), uchar(y * 150 / picture.rows), uchar((x + y) % 150))
                + noise.at<cv::Vec3b>(y, x);
    return picture;
}

std::vector<uchar> encode(const cv::Mat &bgr, const Layout &layout)
{
    cv::Mat pixels = bgr;
    if (layout.grey)
        cv::cvtColor(bgr, pixels, cv::COLOR_BGR2GRAY);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long bytes = 0;
    jpeg_mem_dest(&c, &out, &bytes);
    c.image_width = JDIMENSION(pixels.cols);
    c.image_height = JDIMENSION(pixels.rows);
    c.input_components = pixels.channels();
    c.in_color_space = layout.grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    if (!layout.grey) {
        c.comp_info[0].h_samp_factor = layout.hSample;
        c.comp_info[0].v_samp_factor = layout.vSample;
    }
    if (layout.progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    if (layout.exif) {
        // An orientation tag (turned a quarter), which the picture library obeys.
        static const unsigned char exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                             0x12, 1, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
        jpeg_write_marker(&c, JPEG_APP0 + 1, exif, sizeof exif);
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = pixels.ptr(int(c.next_scanline));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uchar> file(out, out + bytes);
    std::free(out);
    return file;
}

int reducedFlag(int reduction)
{
    switch (reduction) {
    case 2:
        return cv::IMREAD_REDUCED_COLOR_2;
    case 4:
        return cv::IMREAD_REDUCED_COLOR_4;
    case 8:
        return cv::IMREAD_REDUCED_COLOR_8;
    default:
        return cv::IMREAD_COLOR;
    }
}

cv::Size reducedSize(int reduction)
{
    return cv::Size((PictureSize.width + reduction - 1) / reduction, (PictureSize.height + reduction - 1) / reduction);
}

bool samePixels(const cv::Mat &a, const cv::Mat &b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

} // namespace

class TestJpegPicture : public QObject
{
    Q_OBJECT

private slots:
    void partsHaveThePictureLibrarysPixels_data()
    {
        QTest::addColumn<int>("hSample");
        QTest::addColumn<int>("vSample");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("reduction");
        QTest::addColumn<cv::Rect>("part");
        struct {
            const char *name;
            Layout layout;
        } layouts[] = {
            {"4:2:0", {2, 2, false, false, false}},
            {"4:2:2", {2, 1, false, false, false}},
            {"4:4:4", {1, 1, false, false, false}},
            {"grey", {1, 1, true, false, false}},
            {"progressive 4:2:0", {2, 2, false, true, false}},
        };
        for (const auto &l : layouts)
            for (int reduction : {1, 2, 4, 8}) {
                const cv::Size s = reducedSize(reduction);
                const int w = s.width, h = s.height;
                const struct {
                    const char *name;
                    cv::Rect part;
                } parts[] = {
                    {"whole", {0, 0, w, h}},
                    {"top edge", {w / 4, 0, w / 2, h / 3}},
                    {"bottom edge", {w / 3, h - h / 4, w / 3, h / 4}},
                    {"left edge", {0, h / 5, w / 3, h / 2}},
                    {"right edge", {w - w / 5, h / 3, w / 5, h / 3}},
                    {"one row", {w / 7, h / 2, w / 2, 1}},
                    {"one column", {w / 2 + 1, h / 9, 1, h / 2}},
                    {"inside, odd bounds", {w / 3 + 3, h / 3 + 5, w / 4 + 1, h / 4 + 3}},
                    {"last pixel", {w - 1, h - 1, 1, 1}},
                };
                for (const auto &p : parts)
                    QTest::addRow("%s 1/%d %s", l.name, reduction, p.name)
                        << l.layout.hSample << l.layout.vSample << l.layout.grey << l.layout.progressive << reduction
                        << p.part;
            }
    }

    void partsHaveThePictureLibrarysPixels()
    {
        QFETCH(int, hSample);
        QFETCH(int, vSample);
        QFETCH(bool, grey);
        QFETCH(bool, progressive);
        QFETCH(int, reduction);
        QFETCH(cv::Rect, part);
        const std::vector<uchar> file = encode(testPicture(), {hSample, vSample, grey, progressive, false});
        const cv::Mat expected = cv::imdecode(file, reducedFlag(reduction));
        QCOMPARE(expected.size(), reducedSize(reduction));
        QCOMPARE(recon::jpegReduction(reducedFlag(reduction)), reduction);

        cv::Size size;
        QCOMPARE(recon::jpegPictureSize(file.data(), file.size(), reduction, size), JpegOutcome::Decoded);
        QCOMPARE(size, expected.size());
        cv::Mat out;
        QCOMPARE(recon::decodeJpegPart(file.data(), file.size(), reduction, expected.size(), part, out),
                 JpegOutcome::Decoded);
        QVERIFY(samePixels(out, expected(part)));
    }

    void damagedPicturesAreRefused_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<JpegOutcome>("outcome");
        // Whether cv::imdecode returns a picture: it takes a picture cut short
        // in its rows, leaving the rows it could not decode unset.
        QTest::addColumn<bool>("libraryTakesIt");
        for (bool progressive : {false, true}) {
            const char *kind = progressive ? "progressive" : "baseline";
            QTest::addRow("%s cut in the middle", kind)
                << progressive << "cut half" << JpegOutcome::Refused << !progressive;
            QTest::addRow("%s cut in the header", kind) << progressive << "cut header" << JpegOutcome::Refused << false;
            QTest::addRow("%s cut a little short", kind)
                << progressive << "cut 40" << JpegOutcome::Refused << !progressive;
            QTest::addRow("%s with bytes after its end", kind)
                << progressive << "trailing" << JpegOutcome::Decoded << true;
            QTest::addRow("%s with a damaged byte", kind) << progressive << "flipped" << JpegOutcome::Decoded << true;
        }
        // Its rows are all there; the last scan of a progressive picture
        // cannot be told from one cut short.
        QTest::newRow("baseline without its end marker") << false << "cut 2" << JpegOutcome::Decoded << true;
        QTest::newRow("progressive without its end marker") << true << "cut 2" << JpegOutcome::Refused << false;
        QTest::newRow("a header and nothing but noise") << false << "noise" << JpegOutcome::Refused << false;
        QTest::newRow("of another size") << false << "resized" << JpegOutcome::Refused << false;
    }

    void damagedPicturesAreRefused()
    {
        QFETCH(bool, progressive);
        QFETCH(QString, damage);
        QFETCH(JpegOutcome, outcome);
        QFETCH(bool, libraryTakesIt);
        const std::vector<uchar> intact = encode(testPicture(), {2, 2, false, progressive, false});
        std::vector<uchar> file = intact;
        cv::Size expected = reducedSize(2);
        if (damage == "cut half") {
            file.resize(file.size() / 2);
        } else if (damage == "cut header") {
            file.resize(100);
        } else if (damage.startsWith("cut ")) {
            file.resize(file.size() - damage.mid(4).toUInt());
        } else if (damage == "trailing") {
            file.insert(file.end(), 300, 0x5a);
        } else if (damage == "flipped") {
            file[file.size() * 2 / 3] ^= 0x10;
        } else if (damage == "noise") {
            file.assign(5000, 'x');
            file.insert(file.begin(), {0xff, 0xd8, 0xff, 0xe0});
        } else if (damage == "resized") {
            expected = reducedSize(4);
        }

        const cv::Mat library = cv::imdecode(file, cv::IMREAD_REDUCED_COLOR_2);
        QCOMPARE(!library.empty() && library.size() == expected, libraryTakesIt);
        cv::Mat out;
        const cv::Rect whole(cv::Point(0, 0), expected);
        QCOMPARE(recon::decodeJpegPart(file.data(), file.size(), 2, expected, whole, out), outcome);
        if (outcome == JpegOutcome::Decoded) {
            const cv::Mat complete = damage == "cut 2" ? cv::imdecode(intact, cv::IMREAD_REDUCED_COLOR_2) : library;
            QVERIFY(samePixels(out, complete));
        }

        // The thread's decoder serves the next picture as if new.
        const cv::Rect part(20, 30, 90, 70);
        QCOMPARE(recon::decodeJpegPart(intact.data(), intact.size(), 2, reducedSize(2), part, out),
                 JpegOutcome::Decoded);
        QVERIFY(samePixels(out, cv::imdecode(intact, cv::IMREAD_REDUCED_COLOR_2)(part)));
    }

    void partAboveWhereAPictureIsCutDecodes()
    {
        // The rows below the part are not read: the first look, which
        // decodes each picture whole, is what refuses such a picture.
        const std::vector<uchar> intact = encode(testPicture(), {2, 2, false, false, false});
        const std::vector<uchar> cut(intact.begin(), intact.begin() + intact.size() * 3 / 4);
        const cv::Size size = reducedSize(2);
        const cv::Rect top(10, 0, 100, 40);
        cv::Mat out;
        QCOMPARE(recon::decodeJpegPart(cut.data(), cut.size(), 2, size, cv::Rect(cv::Point(0, 0), size), out),
                 JpegOutcome::Refused);
        QCOMPARE(recon::decodeJpegPart(cut.data(), cut.size(), 2, size, top, out), JpegOutcome::Decoded);
        QVERIFY(samePixels(out, cv::imdecode(intact, cv::IMREAD_REDUCED_COLOR_2)(top)));
    }

    // A small file of many empty scans costs a pass over every block per
    // scan: one of 2000 at the cameras' size (seconds of work, and as much
    // again in the picture library) is refused from its markers, by this
    // reader and before the picture library is handed it; one at the limit
    // is read until its empty scans make the library warn, which refuses it.
    // Processor time, not the wall clock: a loaded machine must not make a
    // bounded decode look unbounded.
    void manyScansAreRefused_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("scans");
        QTest::addColumn<bool>("orientationTag");
        QTest::addColumn<JpegOutcome>("outcome");
        QTest::newRow("2000 scans, the cameras' size") << 1944 << 2592 << 2000 << false << JpegOutcome::TooManyScans;
        QTest::newRow("2000 scans with an orientation tag")
            << 1944 << 2592 << 2000 << true << JpegOutcome::TooManyScans;
        // Not refused for its scans: for its empty ones, which the library
        // would take with a warning.
        QTest::newRow("at the limit, the cameras' size")
            << 1944 << 2592 << jpegdecode::MaxScans << false << JpegOutcome::Refused;
        QTest::newRow("one past the limit") << 320 << 240 << jpegdecode::MaxScans + 1 << false
                                            << JpegOutcome::TooManyScans;
    }
    void manyScansAreRefused()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, scans);
        QFETCH(bool, orientationTag);
        QFETCH(JpegOutcome, outcome);
        QByteArray bytes = scanBombJpeg(width, height, scans);
        if (orientationTag) {
            // An Exif segment with a quarter turn, which sends a picture to
            // the picture library.
            static const char exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0,
                                        0x12, 1, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
            QByteArray segment("\xff\xe1\x00", 3);
            segment.append(char(sizeof exif + 2)).append(exif, sizeof exif);
            bytes.insert(2, segment);
        }
        const std::vector<uchar> file(bytes.begin(), bytes.end());
        const int reduction = 2;
        const cv::Size expected((width + 1) / 2, (height + 1) / 2);

        const double before = processcost::cpuMs();
        cv::Size size;
        const JpegOutcome header = recon::jpegPictureSize(file.data(), file.size(), reduction, size);
        cv::Mat out;
        const JpegOutcome decoded =
            recon::decodeJpegPart(file.data(), file.size(), reduction, expected, cv::Rect(cv::Point(0, 0), expected), out);
        const double took = processcost::cpuMs() - before;
        qDebug("%d scans of %d x %d: %.0f ms of processor time", scans, width, height, took);
        QVERIFY2(took < 2000, qPrintable(QStringLiteral("%1 ms of processor time").arg(took)));
        QCOMPARE(decoded, outcome);
        if (outcome == JpegOutcome::TooManyScans) {
            QCOMPARE(header, JpegOutcome::TooManyScans);
        } else {
            QCOMPARE(header, JpegOutcome::Decoded);
            QCOMPARE(size, expected);
        }
    }

    void otherPicturesAreLeftToThePictureLibrary_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("flag");
        QTest::newRow("PNG") << "png" << int(cv::IMREAD_REDUCED_COLOR_2);
        QTest::newRow("JPEG with an orientation tag") << "exif" << int(cv::IMREAD_REDUCED_COLOR_2);
        QTest::newRow("a grey decode") << "jpeg" << int(cv::IMREAD_REDUCED_GRAYSCALE_2);
        QTest::newRow("too short to tell") << "two bytes" << int(cv::IMREAD_COLOR);
    }

    void otherPicturesAreLeftToThePictureLibrary()
    {
        QFETCH(QString, kind);
        QFETCH(int, flag);
        std::vector<uchar> file;
        if (kind == "png")
            QVERIFY(cv::imencode(".png", testPicture(), file));
        else if (kind == "two bytes")
            file = {0xff, 0xd8};
        else
            file = encode(testPicture(), {2, 2, false, false, kind == "exif"});
        const int reduction = recon::jpegReduction(flag);
        cv::Size size;
        QCOMPARE(recon::jpegPictureSize(file.data(), file.size(), reduction, size), JpegOutcome::NotHandled);
        cv::Mat out;
        QCOMPARE(recon::decodeJpegPart(file.data(), file.size(), reduction, reducedSize(2),
                                       cv::Rect(0, 0, 10, 10), out),
                 JpegOutcome::NotHandled);
        if (kind == "exif")
            QCOMPARE(cv::imdecode(file, flag).size(), cv::Size(reducedSize(2).height, reducedSize(2).width));
    }
};

QTEST_GUILESS_MAIN(TestJpegPicture)
#include "tst_jpegpicture.moc"
