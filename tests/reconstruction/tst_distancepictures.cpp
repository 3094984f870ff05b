// The carving's 8-bit distance pictures, worked out in whole numbers, against
// OpenCV's precise distance transform rounded to bytes: on empty and full
// pictures, lone pixels far from everything, picture edges, thin lines, random
// blobs and specks of many sizes, odd picture sizes; and a view's distance
// pictures against the same made by shrinking its mask with OpenCV.
#include "scan/reconstruction/distancebytes.h"
#include "scan/reconstruction/voxelcarver.h"

#include <opencv2/imgproc.hpp>

#include <QtTest>

#include <cstdint>
#include <random>

Q_DECLARE_METATYPE(cv::Mat)
Q_DECLARE_METATYPE(cv::Point)
Q_DECLARE_METATYPE(cv::Size)

namespace {

// The distance transform the carving used to take, rounded as it stores it.
cv::Mat libraryBytes(const cv::Mat &zeros)
{
    cv::Mat distance, bytes;
    cv::distanceTransform(zeros, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    distance.convertTo(bytes, CV_8U, 1.0, -0.5);
    return bytes;
}

// A picture of `size`, `fill` everywhere but for `count` discs of radius
// [minRadius, maxRadius] in `blob`.
cv::Mat blobs(cv::Size size, std::uint32_t seed, int count, int minRadius, int maxRadius, std::uint8_t fill,
              std::uint8_t blob)
{
    std::mt19937 random{seed};
    std::uniform_int_distribution<int> x(0, size.width - 1), y(0, size.height - 1), radius(minRadius, maxRadius);
    cv::Mat picture(size, CV_8U, cv::Scalar(fill));
    for (int i = 0; i < count; ++i)
        cv::circle(picture, cv::Point(x(random), y(random)), radius(random), cv::Scalar(blob), cv::FILLED);
    return picture;
}

cv::Mat zeroAt(cv::Size size, const std::vector<cv::Point> &points)
{
    cv::Mat picture(size, CV_8U, cv::Scalar(255));
    for (const cv::Point &p : points)
        picture.at<std::uint8_t>(p) = 0;
    return picture;
}

// Where two byte pictures first differ, for the failure message.
QString firstDifference(const cv::Mat &actual, const cv::Mat &expected)
{
    for (int y = 0; y < actual.rows; ++y)
        for (int x = 0; x < actual.cols; ++x)
            if (actual.at<std::uint8_t>(y, x) != expected.at<std::uint8_t>(y, x))
                return QStringLiteral("at (%1, %2): %3, expected %4 (%5 pixels differ)")
                    .arg(x)
                    .arg(y)
                    .arg(actual.at<std::uint8_t>(y, x))
                    .arg(expected.at<std::uint8_t>(y, x))
                    .arg(cv::countNonZero(actual != expected));
    return QString();
}

void compareBytes(const cv::Mat &actual, const cv::Mat &expected)
{
    QCOMPARE(actual.type(), CV_8UC1);
    QCOMPARE(actual.rows, expected.rows);
    QCOMPARE(actual.cols, expected.cols);
    const QString difference = firstDifference(actual, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// A view's distance pictures as the carving made them with OpenCV: the mask
// padded to whole squares, shrunk by area, then transformed; the inside
// distances over the whole small picture.
void libraryDistances(const recon::CarveView &view, int shrink, cv::Mat &distance, cv::Mat &insideDistance)
{
    const int cols = (view.pictureSize.width + shrink - 1) / shrink;
    const int rows = (view.pictureSize.height + shrink - 1) / shrink;
    const cv::Rect part = cv::Rect(view.maskOrigin, view.mask.size()) & cv::Rect(0, 0, cols * shrink, rows * shrink);
    const cv::Rect squares = part.empty()
        ? cv::Rect()
        : cv::Rect(cv::Point(part.x / shrink, part.y / shrink),
                   cv::Point((part.br().x + shrink - 1) / shrink, (part.br().y + shrink - 1) / shrink));
    cv::Mat empty(rows, cols, CV_8U, cv::Scalar(255));
    const cv::Rect around = (squares + cv::Point(-1, -1) + cv::Size(2, 2)) & cv::Rect(0, 0, cols, rows);
    cv::Mat whole(around.size(), CV_8U, cv::Scalar(0));
    if (!squares.empty()) {
        cv::Mat silhouette(squares.height * shrink, squares.width * shrink, CV_8U, cv::Scalar(0)), small;
        cv::compare(view.mask(part - view.maskOrigin), 0, silhouette(part - squares.tl() * shrink), cv::CMP_NE);
        cv::resize(silhouette, small, squares.size(), 0, 0, cv::INTER_AREA);
        empty(squares).setTo(0, small != 0);
        whole(squares - around.tl()).setTo(255, small == 255);
    }
    distance = libraryBytes(empty);
    insideDistance = cv::Mat::zeros(rows, cols, CV_8U);
    if (!around.empty())
        libraryBytes(whole).copyTo(insideDistance(around));
}

} // namespace

class TestDistancePictures : public QObject
{
    Q_OBJECT

private slots:
    void matchesLibraryTransform_data();
    void matchesLibraryTransform();
    void writesIntoPartOfPicture();
    void viewMatchesShrunkMask_data();
    void viewMatchesShrunkMask();
};

void TestDistancePictures::matchesLibraryTransform_data()
{
    QTest::addColumn<cv::Mat>("zeros");

    // The carving's small pictures are about 490 by 650 pixels: lone zero
    // pixels there reach past 255 along both axes and diagonally, and pass
    // every whole distance, odd and even (where the half is rounded either way).
    const cv::Size carving(486, 648);
    QTest::newRow("no zero") << cv::Mat(carving, CV_8U, cv::Scalar(255));
    QTest::newRow("all zero") << cv::Mat(37, 23, CV_8U, cv::Scalar(0));
    QTest::newRow("one pixel, zero") << cv::Mat(1, 1, CV_8U, cv::Scalar(0));
    QTest::newRow("one pixel, not zero") << cv::Mat(1, 1, CV_8U, cv::Scalar(7));
    QTest::newRow("lone zero in the middle") << zeroAt(carving, {{243, 324}});
    QTest::newRow("lone zero in a corner") << zeroAt(carving, {{485, 647}});
    QTest::newRow("two lone zeros") << zeroAt(carving, {{3, 600}, {480, 20}});
    QTest::newRow("one row, zero at its end") << zeroAt(cv::Size(700, 1), {{699, 0}});
    QTest::newRow("one column, zero at its start") << zeroAt(cv::Size(1, 700), {{0, 0}});
    {
        cv::Mat square(carving, CV_8U, cv::Scalar(255));
        square(cv::Rect(200, 300, 41, 41)).setTo(0);
        QTest::newRow("square") << square;
    }
    {
        cv::Mat edges(333, 517, CV_8U, cv::Scalar(1));
        edges.row(0).setTo(0);
        QTest::newRow("top row") << edges.clone();
        edges.row(0).setTo(1);
        edges.col(516).setTo(0);
        QTest::newRow("right column") << edges.clone();
        edges.setTo(0);
        edges(cv::Rect(1, 1, 515, 331)).setTo(200);
        QTest::newRow("frame") << edges.clone();
    }
    {
        cv::Mat lines(517, 333, CV_8U, cv::Scalar(255));
        cv::line(lines, cv::Point(0, 400), cv::Point(332, 400), cv::Scalar(0));
        QTest::newRow("horizontal line") << lines.clone();
        lines.setTo(255);
        cv::line(lines, cv::Point(100, 0), cv::Point(100, 516), cv::Scalar(0));
        QTest::newRow("vertical line") << lines.clone();
        lines.setTo(255);
        cv::line(lines, cv::Point(0, 0), cv::Point(332, 516), cv::Scalar(0));
        cv::line(lines, cv::Point(332, 0), cv::Point(0, 300), cv::Scalar(0));
        QTest::newRow("crossing slanted lines") << lines.clone();
    }
    // Blobs of zeros for the distance outside a silhouette, blobs of
    // non-zeros for the distance inside one.
    const cv::Size sizes[] = {carving, {101, 37}, {1, 257}, {257, 1}, {640, 480}};
    for (std::uint32_t seed = 1; seed <= 3; ++seed)
        for (const cv::Size &size : sizes) {
            const QString at = QStringLiteral("%1x%2 seed %3").arg(size.width).arg(size.height).arg(seed);
            QTest::newRow(qPrintable("specks " + at)) << blobs(size, seed, 40, 0, 1, 255, 0);
            QTest::newRow(qPrintable("small blobs " + at)) << blobs(size, seed, 12, 2, 15, 255, 0);
            QTest::newRow(qPrintable("large blobs " + at)) << blobs(size, seed, 3, 30, 150, 255, 0);
            QTest::newRow(qPrintable("inside blobs " + at)) << blobs(size, seed, 5, 10, 120, 0, 255);
        }
}

void TestDistancePictures::matchesLibraryTransform()
{
    QFETCH(cv::Mat, zeros);
    cv::Mat bytes;
    recon::distanceBytes(zeros, bytes);
    compareBytes(bytes, libraryBytes(zeros));
}

// The carving writes the inside distances of the silhouette's surroundings
// into the whole small picture: only that part changes.
void TestDistancePictures::writesIntoPartOfPicture()
{
    const cv::Mat zeros = blobs(cv::Size(60, 50), 9, 4, 5, 20, 0, 255);
    cv::Mat picture(80, 90, CV_8U, cv::Scalar(77));
    const cv::Rect part(13, 21, 60, 50);
    cv::Mat inPart = picture(part);
    recon::distanceBytes(zeros, inPart);
    QCOMPARE(inPart.data, picture.data + picture.step * 21 + 13);
    cv::Mat expected(80, 90, CV_8U, cv::Scalar(77));
    libraryBytes(zeros).copyTo(expected(part));
    compareBytes(picture, expected);
}

void TestDistancePictures::viewMatchesShrunkMask_data()
{
    QTest::addColumn<cv::Mat>("mask");
    QTest::addColumn<cv::Point>("origin");
    QTest::addColumn<cv::Size>("pictureSize");
    QTest::addColumn<int>("shrink");

    // Masks off the squares' grid by every amount, reaching the picture's
    // edge where it is no whole number of squares, wholly silhouette or
    // holding none, and with grey values that count as silhouette.
    const cv::Mat blob = blobs(cv::Size(203, 317), 4, 6, 10, 60, 0, 255);
    const cv::Size picture(1943, 2591);
    QTest::newRow("blob, shrink 4") << blob << cv::Point(800, 1200) << picture << 4;
    for (int off = 1; off < 4; ++off)
        QTest::addRow("blob off the grid by %d", off) << blob << cv::Point(801 + off, 1202 - off) << picture << 4;
    QTest::newRow("blob at the picture's corner") << blob << cv::Point(1943 - 203, 2591 - 317) << picture << 4;
    QTest::newRow("blob at the origin") << blob << cv::Point(0, 0) << picture << 4;
    QTest::newRow("blob, shrink 1") << blob << cv::Point(100, 50) << cv::Size(400, 500) << 1;
    QTest::newRow("blob, shrink 3") << blob << cv::Point(101, 52) << cv::Size(400, 500) << 3;
    QTest::newRow("blob, shrink 7") << blob << cv::Point(3, 2) << cv::Size(400, 500) << 7;
    QTest::newRow("all silhouette") << cv::Mat(90, 70, CV_8U, cv::Scalar(255)) << cv::Point(402, 601) << picture << 4;
    QTest::newRow("no silhouette") << cv::Mat(90, 70, CV_8U, cv::Scalar(0)) << cv::Point(402, 601) << picture << 4;
    QTest::newRow("nothing, picture size only") << cv::Mat() << cv::Point(0, 0) << picture << 4;
    QTest::newRow("grey specks") << blobs(cv::Size(150, 120), 5, 30, 0, 2, 0, 1) << cv::Point(5, 9)
                                 << cv::Size(300, 200) << 4;
    QTest::newRow("thin silhouette") << blobs(cv::Size(3, 400), 6, 40, 0, 1, 255, 0) << cv::Point(250, 10)
                                     << cv::Size(500, 450) << 4;
}

void TestDistancePictures::viewMatchesShrunkMask()
{
    QFETCH(cv::Mat, mask);
    QFETCH(cv::Point, origin);
    QFETCH(cv::Size, pictureSize);
    QFETCH(int, shrink);
    recon::CarveView view;
    view.mask = mask;
    view.maskOrigin = origin;
    view.pictureSize = pictureSize;
    recon::prepareDistances(view, shrink);
    QCOMPARE(view.distanceShrink, shrink);
    cv::Mat distance, insideDistance;
    libraryDistances(view, shrink, distance, insideDistance);
    compareBytes(view.distance, distance);
    // The inside distances are kept only where they may be above 0.
    const cv::Rect kept(view.insideOrigin, view.insideDistance.size());
    QCOMPARE(kept & cv::Rect(cv::Point(0, 0), insideDistance.size()), kept);
    compareBytes(view.insideDistance, insideDistance(kept));
    insideDistance(kept).setTo(0);
    QCOMPARE(cv::countNonZero(insideDistance), 0);
}

QTEST_APPLESS_MAIN(TestDistancePictures)
#include "tst_distancepictures.moc"
