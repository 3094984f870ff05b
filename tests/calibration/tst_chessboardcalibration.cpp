/*
 * Renders synthetic chessboard views of two virtual cameras, feeds them to HLVDLL_CALIBRATION as
 * picture folders or raw byte lists, and compares the record, result code, log and result files
 * with the cameras' known geometry. initTestCase renders the views once and runs one calibration
 * whose record and log several tests read, while the other tests calibrate pictures of their own.
 * A message handler collects the routine's log in file-level state and can raise a cancel request
 * at a chosen line. init clears that state and any pending request before a test starts, so the
 * tests do not depend on each other's calls.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTransform>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <opencv2/core.hpp>

#include <cmath>

#include "calibration/chessboardcalibration.h"
#include "support/syntheticchessboard.h"

using namespace calibrationrecord;

namespace {

// A quarter of the wizard's picture size: small enough to keep the test fast,
// large enough for the corner search and the tolerances.
const cv::Size PictureSize(486, 648);
// Has to equal PictureSize.height. The reference point is shifted by the integer quotient Rows /
// 3, here 216 pixels.
constexpr int Rows = 648;
// Fills a record before the call. A call that fails has to leave the entries at exactly this
// value.
constexpr float Untouched = 7.0f;
// How close the reference point lies to the board origin's true picture
// position, in pixels of the test's pictures.
constexpr double ReferenceTolerance = 0.15;

// The routine's log, and a line at which to raise a cancel request as if the
// user pressed Cancel right then.
QStringList calibrationLog;
// Empty means that no cancel is raised. Otherwise the whole logged line has to match, including
// any folder path in it.
QString cancelAtLine;
// Set by initTestCase. Messages of other categories are passed on to it, and cleanupTestCase
// installs it again.
QtMessageHandler previousHandler = nullptr;

// Qt runs the handler on the logging thread before the log call returns, so a cancel request
// raised here is in place before the routine takes its next step.
void captureCalibrationLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // qstrcmp accepts a null category and reports it as different, so such a message goes to the
    // previous handler.
    if (qstrcmp(context.category, "velasca.calibration") != 0) {
        previousHandler(type, context, message);
        return;
    }
    // The line is stored before the cancel check, so the line that triggers a cancel is itself in
    // the log.
    calibrationLog << message;
    if (!cancelAtLine.isEmpty() && message == cancelAtLine)
        HLVDLL_BREAK(true);
}

// Copies the pixels, so the result outlives the picture, which matters for callers that pass a
// temporary. The picture must be continuous, because the byte count leaves out row padding: 486 x
// 648 pixels of 3 bytes give 944784 bytes.
QByteArray rawBytes(const cv::Mat &picture)
{
    return QByteArray(reinterpret_cast<const char *>(picture.data), int(picture.total() * picture.elemSize()));
}

CalibrationRecord untouchedRecord()
{
    CalibrationRecord record;
    record.fill(Untouched);
    return record;
}

// Exact comparison is right here, because the fill value is stored without rounding and one
// overwritten entry is enough to make the records differ.
bool isUntouched(const CalibrationRecord &record)
{
    return record == untouchedRecord();
}

// The truth must not be zero. Entries whose true value is 0 are therefore compared directly. A
// value of 1005 for a truth of 1000 gives 0.005.
double relativeError(double value, double truth)
{
    return std::abs(value - truth) / std::abs(truth);
}

// The top-level entry names of an XML file storage, in file order.
QStringList xmlEntries(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from a storage without entries, which
    // gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QXmlStreamReader xml(&file);
    QStringList names;
    // atEnd() also turns true on a parse error, so a damaged file ends the loop with the names
    // read up to that point.
    while (!xml.atEnd()) {
        // The root element is entered instead of listed, which makes its children the entries that
        // are collected.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != QLatin1String("opencv_storage")) {
            names << xml.name().toString();
            // Jumps to the matching end tag. Without this the parts nested inside a matrix would
            // be listed as entries too.
            xml.skipCurrentElement();
        }
    }
    return names;
}

}

// Qt Test calls initTestCase first, then init before each test function and each of its data rows,
// and cleanupTestCase last. Functions ending in _data supply the rows of the test they are named
// after. Tests only read the members filled by initTestCase and work on fresh folders when they
// have to change files.
class TestChessboardCalibration : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Both are scaled to PictureSize in initTestCase, so the truth values taken from them are in
    // pixels of the test's pictures.
    synthboard::VirtualCamera bottom, top;
    std::vector<double> angles;
    // Entry n is the view at angles[n] and corresponds to the files B_n and T_n.
    std::vector<cv::Mat> bottomViews, topViews;
    // The master set, written once. pictureFolder copies from it, so a test may delete or
    // overwrite its copies.
    QString jpegFolder;
    int folderCount = 0;
    // One complete calibration of the JPEG set, checked by several tests.
    QString mainFolder;
    CalibrationRecord mainRecord;
    // Stays at -1 until the shared call has returned.
    int mainResult = -1;
    // A copy of its own, because init empties calibrationLog before the tests get to look at it.
    QStringList mainLog;

    // A fresh folder holding the JPEG set (or the PNG set), optionally below
    // a path that no fixed 260-byte buffer holds.
    QString pictureFolder(const QString &suffix = QStringLiteral("jpg"), bool longPath = false)
    {
        // The counter is raised before use, so the first folder is set1 and no two calls share a
        // folder.
        QString folder = dir.filePath(QStringLiteral("set%1").arg(++folderCount));
        // Three nested names of 100 letters add 303 characters with their slashes, which passes
        // 260 wherever the temporary directory lies, while each single name stays short enough for
        // common file systems.
        if (longPath)
            for (const char letter : {'a', 'b', 'c'})
                folder += QLatin1Char('/') + QString(100, QLatin1Char(letter));
        // The test macros leave a function with a plain return, which does not compile in one that
        // returns a value. The helpers therefore abort the whole run when their setup fails.
        if (!QDir().mkpath(folder))
            qFatal("cannot create %s", qPrintable(folder));
        for (int n = 0; n < 13; ++n) {
            for (const auto &[prefix, views] : {std::make_pair("B_", &bottomViews), std::make_pair("T_", &topViews)}) {
                const QString name = QLatin1String(prefix) + QString::number(n) + QLatin1Char('.') + suffix;
                // JPEG files are copied from the master set. For another suffix the pictures are
                // written from the rendered views in memory.
                if (suffix == QLatin1String("jpg")) {
                    if (!QFile::copy(QDir(jpegFolder).filePath(name), QDir(folder).filePath(name)))
                        qFatal("cannot copy %s", qPrintable(name));
                } else if (!synthboard::writePicture(QDir(folder).filePath(name), (*views)[n])) {
                    qFatal("cannot write %s", qPrintable(name));
                }
            }
        }
        return folder;
    }

    // The JPEG set as single-channel JPEG pictures.
    QString greyPictureFolder()
    {
        const QString folder = pictureFolder();
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.jpg")})) {
            const QString path = QDir(folder).filePath(name);
            // Overwrites the copy in place. With a null format QImage picks the file type from the
            // suffix, so the picture stays a JPEG.
            if (!QImage(path).convertToFormat(QImage::Format_Grayscale8).save(path, nullptr, 95))
                qFatal("cannot write %s", qPrintable(path));
        }
        return folder;
    }

    // Replaces whatever the file held before. A short write counts as a failure, and the file is
    // closed on return, so the routine reads the complete content.
    static void overwrite(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    // The pictures stay in place and can be loaded but show no board, which is a different case
    // from a missing file. The empty scene of the bottom camera also serves for the T_ pictures.
    void blank(const QString &folder, const QStringList &names)
    {
        for (const QString &name : names)
            if (!synthboard::writePicture(QDir(folder).filePath(name), synthboard::renderEmpty(bottom)))
                qFatal("cannot write %s", qPrintable(name));
    }

    // The empty lists go with a folder path as picture source. The size is passed as rows first
    // and then columns, the reverse of cv::Size.
    int calibrateFolder(const QString &folder, CalibrationRecord &record)
    {
        return HLVDLL_CALIBRATION(folder, record, Rows, PictureSize.width, {}, {});
    }

    // The index wraps after 13 views, so a list of 14 ends with view 0 again, and a list of 12
    // leaves out view 12.
    QList<QByteArray> pictureList(const std::vector<cv::Mat> &views, int count)
    {
        QList<QByteArray> list;
        for (int n = 0; n < count; ++n)
            list << rawBytes(views[size_t(n % 13)]);
        return list;
    }

    // The int parameters are the record positions where each group of values starts. A failed
    // check returns from this helper only: the test is marked as failed, but its caller carries
    // on.
    void verifyCamera(const CalibrationRecord &record, const synthboard::VirtualCamera &camera, int matrix,
                      int distortion, int distance, int height)
    {
        // Row by row, as the record stores it: entry 2 is the principal point's x and entry 5 its
        // y.
        const double truth[9] = {camera.fx, 0, camera.cx, 0, camera.fy, camera.cy, 0, 0, 1};
        for (int k : {0, 2, 4, 5})
            QVERIFY2(relativeError(record[matrix + k], truth[k]) < 0.01,
                     qPrintable(QStringLiteral("matrix entry %1: %2 for %3").arg(k).arg(record[matrix + k]).arg(truth[k])));
        // These entries are fixed by the camera model instead of being estimated, so they are
        // compared without a tolerance.
        for (int k : {1, 3, 6, 7})
            QCOMPARE(record[matrix + k], 0.0f);
        QCOMPARE(record[matrix + 8], 1.0f);
        QCOMPARE(record[distortion + 4], 0.0f);  // k3 held at 0
        QVERIFY2(relativeError(record[distance], camera.distance) < 0.03,
                 qPrintable(QStringLiteral("distance %1 for %2").arg(record[distance]).arg(camera.distance)));
        QVERIFY2(relativeError(record[height], camera.height) < 0.03,
                 qPrintable(QStringLiteral("height %1 for %2").arg(record[height]).arg(camera.height)));
    }

    // The reference point is the board origin in the reference view, moved up
    // by a third of the rows; the orientation is the camera-to-board rotation
    // of the middle accepted view.
    void verifyReferenceAndOrientation(const CalibrationRecord &record, const synthboard::VirtualCamera &camera,
                                       int referenceX, int orientation, int referenceView, int orientationView)
    {
        // The board origin is the board point (0, 0, 0), projected with the true camera at the
        // reference view's angle.
        const cv::Point2f origin = synthboard::project(camera, angles[size_t(referenceView)], {0, 0, 0});
        // y follows x in the record. An origin at y = 500 is expected as 500 - 216 = 284, with
        // less than one pixel of error on each axis.
        QVERIFY2(std::abs(record[referenceX] - origin.x) < 1.0f && std::abs(record[referenceX + 1] - (origin.y - Rows / 3)) < 1.0f,
                 qPrintable(QStringLiteral("reference %1,%2 for %3,%4").arg(record[referenceX]).arg(record[referenceX + 1])
                                .arg(origin.x).arg(origin.y - Rows / 3)));
        const cv::Matx33d rr = synthboard::cameraToBoard(camera, angles[size_t(orientationView)]);
        // The tolerance is absolute because entries of a rotation matrix can be zero or close to
        // it, where a relative error is of no use.
        for (int k = 0; k < 9; ++k)
            QVERIFY2(std::abs(record[orientation + k] - rr.val[k]) < 0.005,
                     qPrintable(QStringLiteral("orientation entry %1: %2 for %3").arg(k).arg(record[orientation + k]).arg(rr.val[k])));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Has to come before the shared calibration, or mainLog would stay empty.
        previousHandler = qInstallMessageHandler(captureCalibrationLog);
        bottom = synthboard::bottomCamera().scaledTo(PictureSize);
        top = synthboard::topCamera().scaledTo(PictureSize);
        angles = synthboard::wizardAngles();
        // The helpers and tests index views and angles from 0 to 12, so the count is checked
        // before the views are rendered.
        QCOMPARE(int(angles.size()), 13);
        for (double angle : angles) {
            bottomViews.push_back(synthboard::renderView(bottom, angle));
            topViews.push_back(synthboard::renderView(top, angle));
        }
        jpegFolder = dir.filePath(QStringLiteral("jpeg"));
        QVERIFY(QDir().mkpath(jpegFolder));
        QCOMPARE(synthboard::writeCalibrationPictures(jpegFolder, bottom, top).size(), 26);

        mainFolder = pictureFolder();
        // An old result file of 400 bytes. If its tail survived the new result, the last value
        // would no longer have the number format that is checked later.
        overwrite(mainFolder + QStringLiteral("/CAL_PAR_.txt"), QByteArray(400, 'x'));
        mainRecord = untouchedRecord();
        calibrationLog.clear();
        // The result is not checked here, because a failure in initTestCase would keep all the
        // tests from running. The tests that use the shared record check it first.
        mainResult = calibrateFolder(mainFolder, mainRecord);
        mainLog = calibrationLog;
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(previousHandler);
    }

    // A request left over from one data row would cancel the next row's call, and old log lines
    // could satisfy its checks.
    void init()
    {
        HLVDLL_BREAK(false);
        calibrationLog.clear();
        cancelAtLine.clear();
    }

    void recoversBothVirtualCameras()
    {
        QCOMPARE(mainResult, int(CalibrationOk));
        const CalibrationRecord &record = mainRecord;
        const QString &folder = mainFolder;

        verifyCamera(record, bottom, BottomCameraMatrix, BottomDistortion, BottomDistance, BottomHeight);
        verifyCamera(record, top, TopCameraMatrix, TopDistortion, TopDistance, TopHeight);
        // With all 13 views accepted, view 6 is both the reference view and the middle one, since
        // 13 / 2 gives 6.
        verifyReferenceAndOrientation(record, bottom, BottomReferenceX, BottomOrientation, 6, 6);
        verifyReferenceAndOrientation(record, top, TopReferenceX, TopOrientation, 6, 6);

        QCOMPARE(mainLog.first(), QStringLiteral("Calibration 1.0.2.8, 20180731 by Rulan (Add logs)"));
        QCOMPARE(mainLog[1], QStringLiteral("Loading image path: ") + folder);
        QVERIFY(mainLog.contains(QStringLiteral("Loading top image:") + folder + QStringLiteral("/T_12.jpg")));
        // The PNG name is tried only when the JPEG did not load, so it must not appear in the log
        // of a JPEG folder.
        QVERIFY(!mainLog.contains(QStringLiteral("Loading top image:") + folder + QStringLiteral("/T_12.png")));
        // The search numbers the views from 0, so 12 is the last one, while the line with 13 gives
        // the number of views found.
        QVERIFY(mainLog.contains(QStringLiteral("Finding Chessboard:12")));
        QVERIFY(mainLog.contains(QStringLiteral("Found Chessboard:13")));
        QVERIFY(!mainLog.filter(QStringLiteral("found=0")).size());
        QVERIFY(QRegularExpression(QStringLiteral("^Computing time = \\d+\\.\\d{6} sec\\.$")).match(mainLog.last()).hasMatch());
    }

    void writesBothResultFilesInTheirFormats()
    {
        QCOMPARE(mainResult, int(CalibrationOk));
        const CalibrationRecord &record = mainRecord;
        const QString &folder = mainFolder;  // its CAL_PAR_.txt held 400 bytes before

        const QString xmlPath = folder + QStringLiteral("/CAL.xml");
        // The list comparison also fixes the order of the entries and rules out additional ones.
        QCOMPARE(xmlEntries(xmlPath),
                 (QStringList{"Camera_Matrix_bot", "Distortion_Coefficients_bot", "Camera_Matrix_top",
                              "Distortion_Coefficients_top", "dist2center_bot", "dist2center_top", "botcamhigh",
                              "topcamhigh", "ppbot", "pptop", "RR0", "RR1"}));
        cv::FileStorage xml(hlvcal::Utf8(xmlPath).c_str(), cv::FileStorage::READ);
        QVERIFY(xml.isOpened());
        // The file holds doubles and the record floats, so a value is narrowed to float first and
        // then has to match exactly.
        const auto matrixMatches = [&](const char *name, int at, int count) {
            cv::Mat m;
            xml[name] >> m;
            // The type has to be known before at<double>() is used, because reading another
            // element type that way would give meaningless values.
            if (m.type() != CV_64F || int(m.total()) != count)
                return false;
            for (int k = 0; k < count; ++k)
                if (float(m.at<double>(k)) != record[at + k])
                    return false;
            return true;
        };
        QVERIFY(matrixMatches("Camera_Matrix_bot", BottomCameraMatrix, 9));
        QVERIFY(matrixMatches("Distortion_Coefficients_bot", BottomDistortion, 5));
        QVERIFY(matrixMatches("Camera_Matrix_top", TopCameraMatrix, 9));
        QVERIFY(matrixMatches("Distortion_Coefficients_top", TopDistortion, 5));
        QVERIFY(matrixMatches("RR0", BottomOrientation, 9));
        QVERIFY(matrixMatches("RR1", TopOrientation, 9));
        QCOMPARE(float(double(xml["dist2center_bot"])), record[BottomDistance]);
        QCOMPARE(float(double(xml["dist2center_top"])), record[TopDistance]);
        QCOMPARE(float(double(xml["botcamhigh"])), record[BottomHeight]);
        QCOMPARE(float(double(xml["topcamhigh"])), record[TopHeight]);
        // The reference points are stored as plain sequences of x and y instead of matrices, so
        // matrixMatches cannot read them.
        for (const auto &[name, at] : {std::make_pair("ppbot", int(BottomReferenceX)), std::make_pair("pptop", int(TopReferenceX))}) {
            const cv::FileNode pp = xml[name];
            QVERIFY(pp.isSeq());
            QCOMPARE(int(pp.size()), 2);
            QCOMPARE(float(pp[0]), record[at]);
            QCOMPARE(float(pp[1]), record[at + 1]);
        }

        QFile par(folder + QStringLiteral("/CAL_PAR_.txt"));
        QVERIFY(par.open(QIODevice::ReadOnly));
        const QByteArray line = par.readAll();
        QVERIFY(!line.contains('\n'));
        // Splitting at single spaces turns a doubled or trailing space into an empty value, which
        // the count then reveals.
        const QList<QByteArray> values = line.split(' ');
        // Two constant ones, four distances and heights, four reference coordinates and twice nine
        // orientation entries make 28.
        QCOMPARE(values.size(), 28);
        QCOMPARE(values[0], QByteArray("1"));
        QCOMPARE(values[5], QByteArray("1"));
        // The record entry behind each value; both orientations follow each other.
        QVector<int> entries{-1, BottomDistance, BottomHeight, TopDistance, TopHeight, -1,
                             BottomReferenceX, BottomReferenceY, TopReferenceX, TopReferenceY};
        // Running to 18 relies on the top orientation following the bottom one directly in the
        // record: k = 9 is its first entry.
        for (int k = 0; k < 18; ++k)
            entries << BottomOrientation + k;
        for (int k = 0; k < 28; ++k) {
            const int entry = entries[k];
            // The two constant values have no record entry and were compared above.
            if (entry < 0)
                continue;
            QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{6}$")).match(QString::fromLatin1(values[k])).hasMatch(),
                     values[k].constData());
            // The fixed part allows for the six printed decimals and the relative part for the
            // precision of a float. An entry of 500 may be off by 0.000501.
            QVERIFY2(std::abs(values[k].toDouble() - record[entry]) <= 1e-6 + 1e-6 * std::abs(record[entry]),
                     qPrintable(QStringLiteral("value %1: %2 for %3").arg(k).arg(QString::fromLatin1(values[k])).arg(record[entry])));
        }
    }

    // A lossless PNG folder and the same pictures as lists give the same
    // record; the list call writes its files where it says and nowhere else.
    void pictureListsCalibrateLikeTheirFolder()
    {
        const QString pngFolder = pictureFolder(QStringLiteral("png"));
        CalibrationRecord fromFolder = untouchedRecord();
        QCOMPARE(calibrateFolder(pngFolder, fromFolder), int(CalibrationOk));
        // Both names are in the log because the JPEG is tried first and the PNG after it.
        QVERIFY(calibrationLog.contains(QStringLiteral("Loading bottom image:") + pngFolder + QStringLiteral("/B_7.jpg")));
        QVERIFY(calibrationLog.contains(QStringLiteral("Loading bottom image:") + pngFolder + QStringLiteral("/B_7.png")));

        QTemporaryDir results;
        const QString cwd = QDir::currentPath();
        // A result file written to a relative path would now land in dir, where the last check of
        // this test looks for it.
        QVERIFY(QDir::setCurrent(dir.path()));
        calibrationLog.clear();
        CalibrationRecord fromLists = untouchedRecord();
        const int result = HLVDLL_CALIBRATION(CalibrationLoadingByVector, fromLists, Rows, PictureSize.width,
                                              pictureList(bottomViews, 13), pictureList(topViews, 13), results.path());
        // Restored before the next check, because a failing check returns at once and would leave
        // the later tests in the wrong directory.
        QDir::setCurrent(cwd);
        QCOMPARE(result, int(CalibrationOk));
        QVERIFY(calibrationLog.filter(QStringLiteral("Loading")).isEmpty());
        // PNG keeps the pixels unchanged, so both calls compute from the same data and the records
        // have to be equal without a tolerance.
        QCOMPARE(fromLists, fromFolder);
        QVERIFY(QFile::exists(results.filePath(QStringLiteral("CAL.xml"))));
        QVERIFY(QFile::exists(results.filePath(QStringLiteral("CAL_PAR_.txt"))));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*CAL*")}), QStringList());
    }

    void endsWithItsResultCode_data()
    {
        // In the cause column %1 stands for the picture folder, which is known only when the row
        // runs. lastLine is compared as the beginning of the last log line.
        QTest::addColumn<QString>("mode");          // folder, png, grey, long, absent or list
        QTest::addColumn<QStringList>("remove");    // files taken out of the folder
        QTest::addColumn<QStringList>("blank");     // pictures without a board
        QTest::addColumn<QStringList>("corrupt");   // files that are no picture
        QTest::addColumn<int>("listSize");
        QTest::addColumn<int>("shortEntry");        // list entry cut short, or -1
        QTest::addColumn<bool>("presetBreak");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("cause");         // a log line that shows why
        QTest::addColumn<QString>("lastLine");      // how the log ends

        const QStringList none;
        // Only the beginning, because the measured time differs from run to run.
        const QString done = QStringLiteral("Computing time = ");
        QStringList all;
        for (int n = 0; n < 13; ++n)
            all << QStringLiteral("B_%1.jpg").arg(n) << QStringLiteral("T_%1.jpg").arg(n);

        // Two rejected views are tolerated and the third ends the call, here at views 0, 1 and 2.
        QTest::newRow("blank pictures") << "folder" << none << all << none << 13 << -1 << false
                                        << int(CalibrationNoBoard) << "found=0,Bot:0,Top:0,Img:2"
                                        << "Error: Chessboard could not found.";
        // Half a pair is no pair. With pair 0 incomplete there is nothing to search, so the result
        // differs from that of pictures without a board.
        QTest::newRow("no pair 0") << "folder" << QStringList{"T_0.jpg"} << none << none << 13 << -1 << false
                                   << int(CalibrationNoPictures) << "Loading top image:%1/T_0.png"
                                   << "Error: Wrong file name or format.";
        QTest::newRow("no folder") << "absent" << none << none << none << 13 << -1 << false
                                   << int(CalibrationBadInput) << "Loading image path: %1" << "Error: No folder exist";
        QTest::newRow("PNG only") << "png" << none << none << none << 13 << -1 << false << int(CalibrationOk)
                                  << "Loading top image:%1/T_12.png" << done;
        QTest::newRow("grey pictures") << "grey" << none << none << none << 13 << -1 << false << int(CalibrationOk)
                                       << "Found Chessboard:13" << done;
        QTest::newRow("list of 12") << "list" << none << none << none << 12 << -1 << false
                                    << int(CalibrationBadInput) << "Calibration 1.0.2.8, 20180731 by Rulan (Add logs)"
                                    << "Error: Numbers of images.";
        QTest::newRow("list of 14") << "list" << none << none << none << 14 << -1 << false
                                    << int(CalibrationBadInput) << "Calibration 1.0.2.8, 20180731 by Rulan (Add logs)"
                                    << "Error: Numbers of images.";
        // A request set before the call wins over everything else: not even the version line is
        // logged.
        QTest::newRow("preset break") << "folder" << none << none << none << 13 << -1 << true
                                      << int(CalibrationCancelled) << "Calibration canceled" << "Calibration canceled";
        QTest::newRow("path longer than 260 bytes") << "long" << none << none << none << 13 << -1 << false
                                                    << int(CalibrationOk) << "Found Chessboard:13" << done;
        // A file that cannot be decoded only costs its view. Loading goes on with the next pair,
        // unlike with a missing file.
        QTest::newRow("corrupt picture") << "folder" << none << none << QStringList{"B_4.jpg"} << 13 << -1 << false
                                         << int(CalibrationOk) << "found=0,Bot:0,Top:1,Img:4" << done;
        // The limit counts views of both cameras together. B_1, T_5 and B_9 make three rejected
        // views, though neither camera has three bad pictures.
        QTest::newRow("three corrupt pictures") << "folder" << none << none << QStringList{"B_1.jpg", "T_5.jpg", "B_9.jpg"}
                                                << 13 << -1 << false << int(CalibrationNoBoard)
                                                << "found=0,Bot:1,Top:0,Img:5" << "Error: Chessboard could not found.";
        // A board seen by only one camera is not enough, so the whole pair is rejected.
        QTest::newRow("board missing in one top picture") << "folder" << none << QStringList{"T_4.jpg"} << none << 13 << -1
                                                          << false << int(CalibrationOk) << "found=0,Bot:1,Top:0,Img:4" << done;
        // Loading stops at the first missing pair; the views left without
        // pictures count as views without a board.
        QTest::newRow("pair 11 missing") << "folder" << QStringList{"B_11.jpg"} << none << none << 13 << -1 << false
                                         << int(CalibrationOk) << "found=0,Bot:0,Top:0,Img:12" << done;
        // Views 10, 11 and 12 have no pictures, which makes three rejected views. With pair 11
        // missing there are only two, and the calibration succeeds.
        QTest::newRow("pair 10 missing") << "folder" << QStringList{"T_10.jpg"} << none << none << 13 << -1 << false
                                         << int(CalibrationNoBoard) << "found=0,Bot:0,Top:0,Img:12"
                                         << "Error: Chessboard could not found.";
        // A single missing byte is enough to make the view count as one without a board, while the
        // other views are still used.
        QTest::newRow("short list entry") << "list" << none << none << none << 13 << 3 << false << int(CalibrationOk)
                                          << "found=0,Bot:0,Top:1,Img:3" << done;
    }

    void endsWithItsResultCode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, remove);
        QFETCH(QStringList, blank);
        QFETCH(QStringList, corrupt);
        QFETCH(int, listSize);
        QFETCH(int, shortEntry);
        QFETCH(bool, presetBreak);
        QFETCH(int, expected);
        QFETCH(QString, cause);
        QFETCH(QString, lastLine);

        // No test creates this folder. List rows keep the path too, but their expected lines
        // contain no %1.
        QString folder = dir.filePath(QStringLiteral("absent"));
        if (mode == QLatin1String("folder") || mode == QLatin1String("long"))
            folder = pictureFolder(QStringLiteral("jpg"), mode == QLatin1String("long"));
        else if (mode == QLatin1String("png"))
            folder = pictureFolder(QStringLiteral("png"));
        else if (mode == QLatin1String("grey"))
            folder = greyPictureFolder();
        // The encoded name is measured because the limit is in bytes and not in characters. This
        // guards the row against passing with a short path.
        if (mode == QLatin1String("long"))
            QVERIFY(QFile::encodeName(folder + QStringLiteral("/B_12.jpg")).size() > 260);
        for (const QString &name : remove)
            QVERIFY(QFile::remove(QDir(folder).filePath(name)));
        // The fetched list hides the member function of the same name, so the call needs this->.
        this->blank(folder, blank);
        for (const QString &name : corrupt)
            overwrite(QDir(folder).filePath(name), QByteArray("\xff\xd8\xff\xe0 not really a picture"));

        CalibrationRecord record = untouchedRecord();
        if (presetBreak)
            HLVDLL_BREAK(true);
        int result = -1;
        if (mode == QLatin1String("list")) {
            QList<QByteArray> bottomList = pictureList(bottomViews, listSize);
            if (shortEntry >= 0)
                bottomList[shortEntry].chop(1);
            // Takes the result files of the list call and deletes them at the end of the block.
            QTemporaryDir results;
            result = HLVDLL_CALIBRATION(CalibrationLoadingByVector, record, Rows, PictureSize.width, bottomList,
                                        pictureList(topViews, listSize), results.path());
        } else {
            result = calibrateFolder(folder, record);
        }

        QCOMPARE(result, expected);
        QVERIFY2(calibrationLog.contains(QString(cause).replace(QLatin1String("%1"), folder)), qPrintable(calibrationLog.join('\n')));
        QVERIFY2(calibrationLog.last().startsWith(lastLine), qPrintable(calibrationLog.last()));
        // The request has to be cleared whatever the result, or it would cancel the next call.
        QVERIFY(!hlvcal::calbreak);
        if (expected == CalibrationOk)
            QVERIFY(relativeError(record[BottomDistance], bottom.distance) < 0.03);
        else
            QVERIFY(isUntouched(record));
        // The comparison with the complete log shows that the call did no logged work before it
        // gave up.
        if (presetBreak)
            QCOMPARE(calibrationLog, QStringList{"Calibration canceled"});
    }

    // Rejected views shift the reference view and the middle accepted view.
    void takesReferenceAndOrientationFromAcceptedViews_data()
    {
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<int>("referenceView");
        QTest::addColumn<int>("orientationView");

        // Eleven views remain, and the one at index 11 / 2 = 5 is view 5. The reference moves from
        // view 6 to 8, the next accepted one.
        QTest::newRow("views 6 and 7 rejected") << QStringList{"B_6.jpg", "T_7.jpg"} << 8 << 5;
        // The accepted views are 0, 1, 4, 5, 6, 7 and so on, so index 5 is view 7. View 6 is
        // accepted and stays the reference.
        QTest::newRow("views 2 and 3 rejected") << QStringList{"T_2.jpg", "B_3.jpg"} << 6 << 7;
        // Twelve views remain and 12 / 2 = 6 is still view 6, so a rejected view at the end shifts
        // nothing.
        QTest::newRow("view 12 rejected") << QStringList{"B_12.jpg"} << 6 << 6;
    }

    // Some rows blank a picture of only one camera, yet both cameras are checked against the same
    // views, because a view is accepted or rejected as a pair.
    void takesReferenceAndOrientationFromAcceptedViews()
    {
        QFETCH(QStringList, blank);
        QFETCH(int, referenceView);
        QFETCH(int, orientationView);

        const QString folder = pictureFolder();
        this->blank(folder, blank);
        CalibrationRecord record = untouchedRecord();
        QCOMPARE(calibrateFolder(folder, record), int(CalibrationOk));
        verifyReferenceAndOrientation(record, bottom, BottomReferenceX, BottomOrientation, referenceView, orientationView);
        verifyReferenceAndOrientation(record, top, TopReferenceX, TopOrientation, referenceView, orientationView);
    }

    // Through a softly focused lens the board search's own corners lie some
    // tenths of a pixel off; the reference point is the refined origin.
    void referencePointIsTheRefinedBoardOrigin()
    {
        constexpr double Blur = 2.0;
        QList<QByteArray> bottomList, topList;
        for (double angle : angles) {
            bottomList << rawBytes(synthboard::renderView(bottom, angle, 2.0, Blur));
            topList << rawBytes(synthboard::renderView(top, angle, 2.0, Blur));
        }
        CalibrationRecord record = untouchedRecord();
        QTemporaryDir results;
        QCOMPARE(HLVDLL_CALIBRATION(CalibrationLoadingByVector, record, Rows, PictureSize.width, bottomList,
                                    topList, results.path()),
                 int(CalibrationOk));
        for (const auto &[camera, at] : {std::make_pair(&bottom, int(BottomReferenceX)), std::make_pair(&top, int(TopReferenceX))}) {
            // All views are expected to be accepted here, so view 6 is the reference.
            const cv::Point2f origin = synthboard::project(*camera, angles[6], {0, 0, 0});
            // The straight-line distance, a tighter check than the one pixel per axis used
            // elsewhere. Errors of 0.1 in x and y give 0.141 and still pass.
            const double off = std::hypot(record[at] - origin.x, record[at + 1] - (origin.y - Rows / 3));
            QVERIFY2(off < ReferenceTolerance, qPrintable(QStringLiteral("reference point %1 px off").arg(off)));
        }
    }

    // A cancel request raised at one of the routine's checkpoints ends the
    // call there with result 4, the record untouched and the request cleared.
    void cancelsAtItsCheckpoints_data()
    {
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<QString>("lastLineBefore");   // the last line before the cancellation's
        QTest::addColumn<bool>("xmlEmptied");           // an earlier CAL.xml is replaced by one without entries

        // Loading is not interrupted: the request raised at pair 5 takes effect after the last
        // picture, before an earlier CAL.xml is touched.
        QTest::newRow("while loading") << "Loading top image:%1/T_5.jpg" << "Loading top image:%1/T_12.jpg" << false;
        // The request is noticed right after the first view, which makes this the last case that
        // leaves the old CAL.xml in place.
        QTest::newRow("first view of the search") << "Finding Chessboard:0" << "Finding Chessboard:0" << false;
        // A request in the middle of the search waits until the camera calibration is done. By
        // then CAL.xml has already been opened for writing.
        QTest::newRow("fifth view of the search") << "Finding Chessboard:4" << "Init finished." << true;
        QTest::newRow("after calibration") << "Init finished." << "Init finished." << true;
        QTest::newRow("while computing positions") << "Start computing." << "Computing finished." << true;
    }

    void cancelsAtItsCheckpoints()
    {
        QFETCH(QString, cancelAt);
        QFETCH(QString, lastLineBefore);
        QFETCH(bool, xmlEmptied);

        const QString folder = pictureFolder();
        const QString xmlPath = folder + QStringLiteral("/CAL.xml");
        // Holds one entry, so an untouched file and one replaced by an empty storage can be told
        // apart.
        const QByteArray earlier = "<?xml version=\"1.0\"?>\n<opencv_storage>\n<botcamhigh>1.</botcamhigh>\n</opencv_storage>\n";
        overwrite(xmlPath, earlier);
        // The handler compares whole lines, so the placeholder needs the real folder before the
        // call starts.
        cancelAtLine = cancelAt.replace(QLatin1String("%1"), folder);

        CalibrationRecord record = untouchedRecord();
        QCOMPARE(calibrateFolder(folder, record), int(CalibrationCancelled));
        QVERIFY(isUntouched(record));
        QVERIFY(!hlvcal::calbreak);
        QCOMPARE(calibrationLog.last(), QStringLiteral("Calibration canceled"));
        // The line just before the cancellation shows how far the routine went on after the
        // request was raised.
        QCOMPARE(calibrationLog[calibrationLog.size() - 2], lastLineBefore.replace(QLatin1String("%1"), folder));
        QVERIFY(calibrationLog.filter(QStringLiteral("Generting files.")).isEmpty());
        QVERIFY(!QFile::exists(folder + QStringLiteral("/CAL_PAR_.txt")));
        if (xmlEmptied) {
            // An empty list also proves that the file can be read, since a file that cannot be
            // opened would give the marker entry.
            QCOMPARE(xmlEntries(xmlPath), QStringList());
        } else {
            QFile xml(xmlPath);
            QVERIFY(xml.open(QIODevice::ReadOnly));
            // Compared byte for byte, so even rewriting the same entry in another layout would be
            // noticed.
            QCOMPARE(xml.readAll(), earlier);
        }
    }

    // The cameras deliver landscape frames that the capture turns a quarter
    // clockwise; the frames written for picture-folder cameras turn back into
    // the views, in shot order by name.
    void writesCameraFramesThatTurnBackIntoTheViews()
    {
        QTemporaryDir frames;
        // Half of PictureSize in each direction, which keeps the portrait shape of the views.
        const synthboard::VirtualCamera small = top.scaledTo(cv::Size(243, 324));
        const QStringList written = synthboard::writeCameraFrames(frames.path(), small, QStringLiteral("frame_%1.png"));
        QCOMPARE(written.size(), 13);
        QCOMPARE(QFileInfo(written[10]).fileName(), QStringLiteral("frame_10.png"));
        // In plain name order frame_9 would come after frame_12. The check therefore holds only if
        // numbers below ten are padded, as in frame_09.
        QCOMPARE(QDir(frames.path()).entryList(QDir::Files, QDir::Name).last(), QStringLiteral("frame_12.png"));
        const QImage frame(written[3]);
        QCOMPARE(frame.size(), QSize(324, 243));
        // A positive angle turns clockwise because y points down in an image, so a frame of 324 x
        // 243 becomes 243 x 324.
        const QImage turned = frame.transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_BGR888);
        const cv::Mat view = synthboard::renderView(small, angles[3]);
        // The image uses the view's memory without copying it, so the view has to stay alive. The
        // row length must be passed: 243 pixels take 729 bytes, while QImage would otherwise
        // expect rows padded to 732.
        QCOMPARE(turned, QImage(view.data, view.cols, view.rows, int(view.step), QImage::Format_BGR888));
    }

    // The lists are one view short, so the call ends at the count check without a calibration. If
    // the request were still set, the result would be the cancelled code instead.
    void withdrawnCancelRequestCancelsNothing()
    {
        HLVDLL_BREAK(true);
        HLVDLL_BREAK(false);
        CalibrationRecord record = untouchedRecord();
        QCOMPARE(HLVDLL_CALIBRATION(CalibrationLoadingByVector, record, Rows, PictureSize.width,
                                    pictureList(bottomViews, 12), pictureList(topViews, 12)),
                 int(CalibrationBadInput));
        QCOMPARE(calibrationLog.last(), QStringLiteral("Error: Numbers of images."));
    }
};

// Runs the tests with a QCoreApplication, which needs no display. QImage works without a GUI
// application.
QTEST_GUILESS_MAIN(TestChessboardCalibration)
#include "tst_chessboardcalibration.moc"
