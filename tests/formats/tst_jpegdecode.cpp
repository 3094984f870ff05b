// The bounded JPEG decoder: a picture of many empty scans is refused from
// its markers before anything is decoded, a decode ends at once when its
// caller's flag is set, and what is decoded is what the picture library
// decodes.
#include "formats/jpegdecode.h"
#include "support/processcost.h"
#include "support/scanbomb.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

#include <future>

namespace {

QByteArray encoded(const QImage &image, bool progressive, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The picture library's decode of the same bytes.
QImage libraryDecode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.read();
}

QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) % 256));
    return image;
}

} // namespace

class TestJpegDecode : public QObject
{
    Q_OBJECT

private slots:
    // The work a picture may ask for is bounded by its scans: one of 30000
    // empty scans (300 KB, minutes to decode) is refused from its markers,
    // one of a single scan is decoded, both within 2 s at the largest side
    // taken. The generated files are JPEGs the picture library decodes:
    // only their count refuses them.
    void scanCountBoundsTheWork_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("scans");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("one scan, 8192 a side") << 8192 << 1 << QString();
        QTest::newRow("30000 scans, 8192 a side") << 8192 << 30000 << "is a JPEG of 30000 scans; at most 100 are read";
        QTest::newRow("at the limit") << 256 << 100 << QString();
        QTest::newRow("one past the limit") << 256 << 101 << "is a JPEG of 101 scans; at most 100 are read";
        QTest::newRow("wider than taken") << 8193 << 1 << "is 8193 x 8193 pixels; at most 8192 x 8192 are read";
    }
    void scanCountBoundsTheWork()
    {
        QFETCH(int, side);
        QFETCH(int, scans);
        QFETCH(QString, refusal);
        const QByteArray bytes = scanBombJpeg(side, scans);
        QCOMPARE(jpegdecode::countScans(bytes), scans);
        if (side <= 256)
            QCOMPARE(libraryDecode(bytes).size(), QSize(side, side));

        // Processor time, not the wall clock: a loaded machine must not
        // make a bounded decode look unbounded.
        const double before = processcost::cpuMs();
        const jpegdecode::Result result = jpegdecode::decode(bytes, jpegdecode::Options());
        const double took = processcost::cpuMs() - before;
        QVERIFY2(took < 2000, qPrintable(QStringLiteral("%1 ms of processor time").arg(took)));
        QCOMPARE(jpegdecode::describe(result, 8192), refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(result.image.size(), QSize(side, side));
            QCOMPARE(result.image.format(), QImage::Format_Grayscale8);
        } else {
            QVERIFY(result.image.isNull());
        }
    }

    // The markers of a picture inside a segment (an Exif thumbnail) are not
    // the picture's own: a photograph whose thumbnail holds many scans is
    // taken.
    void scansInsideASegmentAreNotCounted()
    {
        const QByteArray photo = encoded(gradient(64, 48), false);
        const QByteArray thumbnail = scanBombJpeg(16, 500);
        QByteArray app1 = QByteArray("Exif\0\0", 6) + thumbnail;
        QVERIFY(app1.size() + 2 < 0x10000);
        QByteArray segment("\xff\xe1", 2);
        segment.append(char((app1.size() + 2) >> 8)).append(char((app1.size() + 2) & 0xff)).append(app1);
        const QByteArray withThumbnail = photo.left(2) + segment + photo.mid(2);

        QCOMPARE(jpegdecode::countScans(withThumbnail), 1);
        const jpegdecode::Result result = jpegdecode::decode(withThumbnail, jpegdecode::Options());
        QCOMPARE(result.outcome, jpegdecode::Outcome::Decoded);
        QCOMPARE(result.image, libraryDecode(photo));
    }

    // The caller's flag ends the decode: set before it starts, or while the
    // slowest picture taken (100 scans at 8192 a side, seconds of work) is
    // decoding in another thread.
    void settingTheFlagAbandonsTheDecode()
    {
        const QByteArray slowest = scanBombJpeg(8192, jpegdecode::MaxScans);
        std::atomic<bool> abandon{true};
        jpegdecode::Options options;
        options.abandon = &abandon;
        QCOMPARE(jpegdecode::decode(slowest, options).outcome, jpegdecode::Outcome::Abandoned);

        abandon = false;
        auto running = std::async(std::launch::async, [&] { return jpegdecode::decode(slowest, options); });
        abandon = true;
        QVERIFY(running.wait_for(std::chrono::seconds(5)) == std::future_status::ready);
        const jpegdecode::Result result = running.get();
        QCOMPARE(result.outcome, jpegdecode::Outcome::Abandoned);
        QVERIFY(result.image.isNull());
        QCOMPARE(jpegdecode::describe(result, 8192), QStringLiteral("was not read to its end: nothing waits for it any more"));
    }

    // What is decoded is what the picture library decodes, in the same
    // format: colour as RGB32, grey as Grayscale8, a picture cut short with
    // its missing rows grey.
    void picturesDecodeAsThePictureLibraryDecodesThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage colour = gradient(67, 45);
        QTest::newRow("colour") << encoded(colour, false);
        QTest::newRow("colour, progressive") << encoded(colour, true);
        QTest::newRow("grey, progressive") << encoded(colour.convertToFormat(QImage::Format_Grayscale8), true);
        const QByteArray whole = encoded(gradient(64, 64), false, 100);
        QTest::newRow("cut short") << whole.left(whole.size() * 2 / 3);
    }
    void picturesDecodeAsThePictureLibraryDecodesThem()
    {
        QFETCH(QByteArray, bytes);
        const jpegdecode::Result result = jpegdecode::decode(bytes, jpegdecode::Options());
        QCOMPARE(result.outcome, jpegdecode::Outcome::Decoded);
        const QImage library = libraryDecode(bytes);
        QVERIFY(!library.isNull());
        QCOMPARE(result.image.format(), library.format());
        QCOMPARE(result.image, library);
    }

    // Decoded at a power-of-two fraction that still covers the asked size.
    void decodesStraightAtAboutTheAskedSize_data()
    {
        QTest::addColumn<QSize>("full");
        QTest::addColumn<QSize>("atLeast");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("an eighth") << QSize(1000, 400) << QSize(62, 25) << QSize(125, 50);
        QTest::newRow("a quarter") << QSize(400, 400) << QSize(62, 62) << QSize(100, 100);
        QTest::newRow("smaller than asked") << QSize(40, 30) << QSize(62, 62) << QSize(40, 30);
    }
    void decodesStraightAtAboutTheAskedSize()
    {
        QFETCH(QSize, full);
        QFETCH(QSize, atLeast);
        QFETCH(QSize, decoded);
        jpegdecode::Options options;
        options.atLeast = atLeast;
        const jpegdecode::Result result = jpegdecode::decode(encoded(gradient(full.width(), full.height()), true), options);
        QCOMPARE(result.outcome, jpegdecode::Outcome::Decoded);
        QCOMPARE(result.fullSize, full);
        QCOMPARE(result.image.size(), decoded);
    }
};

QTEST_GUILESS_MAIN(TestJpegDecode)
#include "tst_jpegdecode.moc"
