// The numbers the program writes for programs and reads back, in a process
// whose C library writes decimals with a comma: the locale comes from the
// environment when the application object is made, as on a German desktop.
// The pictures' angle file, model files, the reconstruction's results, the
// calibration's files, the calibration record on its way to the printer and
// back, the calibration a printer holds and the turntable line of the
// stand-ins all keep their decimal point and every fraction. The printer's
// other replies carry whole numbers only (status codes, ink levels), which
// no locale writes or reads otherwise.
#include "calibration/calibrationrecord.h"
#include "calibration/chessboardcalibration.h"
#include "capture/turntablemotion.h"
#include "formats/simple_obj.h"
#include "formats/simple_ply.h"
#include "formats/simple_stl.h"
#include "printer/printerpace.h"
#include "printer/printerprotocol.h"
#include "scan/buildcloud.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/reconstruction/plyout.h"
#include "support/syntheticchessboard.h"
#include "support/temphome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include <opencv2/core/persistence.hpp>

Q_DECLARE_METATYPE(CalibrationRecord)
Q_DECLARE_METATYPE(TurntableMotion)

namespace pp = printerprotocol;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The lines of a text, without their ends.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A calibration record of values the printer's text form ("%g", six
// significant digits) holds exactly: the lenses, the cameras' distances,
// heights and reference points from the arguments, the orientations turned
// by a quarter turn about the vertical.
CalibrationRecord calibrationRecord(float focal, float centreX, float centreY, const std::array<float, 5> &distortion,
                                    float distance, float height, float referenceX, float referenceY)
{
    using namespace calibrationrecord;
    CalibrationRecord r{};
    for (int top = 0; top < 2; ++top) {
        const float shift = top ? 0.5f : 0.0f;
        const int matrix = top ? TopCameraMatrix : BottomCameraMatrix;
        r[matrix + 0] = focal + shift;
        r[matrix + 2] = centreX;
        r[matrix + 4] = focal - shift;
        r[matrix + 5] = centreY;
        r[matrix + 8] = 1.0f;
        for (int k = 0; k < 5; ++k)
            r[(top ? TopDistortion : BottomDistortion) + k] = distortion[size_t(k)];
        r[(top ? TopDistance : BottomDistance)] = distance + shift;
        r[(top ? TopHeight : BottomHeight)] = height + 2 * shift;
        const int orientation = top ? TopOrientation : BottomOrientation;
        r[orientation + 2] = 1.0f;
        r[orientation + 4] = 1.0f;
        r[orientation + 6] = -1.0f;
        r[(top ? TopReferenceX : BottomReferenceX)] = referenceX + shift;
        r[(top ? TopReferenceY : BottomReferenceY)] = referenceY - shift;
    }
    return r;
}

// A field of the printer's text read in the C convention, independently of
// the readers under test; NaN when it is not one number.
float cField(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    float v = 0.0f;
    const auto r = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
    return r.ec == std::errc() && r.ptr == bytes.constData() + bytes.size() ? v : std::nanf("");
}

}

class TestDecimalComma : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void angleFileKeepsItsFractions_data();
    void angleFileKeepsItsFractions();
    void modelFileKeepsItsFractions_data();
    void modelFileKeepsItsFractions();
    void calibrationFilesKeepTheirFractions();
    void calibrationRecordKeepsItsFractions_data();
    void calibrationRecordKeepsItsFractions();
    void printersCalibrationKeepsItsFractions();
    void turntableLineKeepsItsFractions_data();
    void turntableLineKeepsItsFractions();
    void printerPaceKeepsItsFraction();

private:
    QTemporaryDir m_dir;
};

void TestDecimalComma::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The process must really write decimals with a comma, or every check
    // below would pass for nothing.
    const char *numeric = std::setlocale(LC_NUMERIC, nullptr);
    QVERIFY2(numeric && QByteArray(numeric) == "de_DE.UTF-8",
             qPrintable(QStringLiteral("the C library's numbers follow \"%1\", not de_DE.UTF-8: the locale is not "
                                       "installed (scripts/setup.sh generates it)")
                            .arg(QString::fromLatin1(numeric ? numeric : "nothing"))));
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 0.25);
    QCOMPARE(QByteArray(printed), QByteArray("0,25"));
    QCOMPARE(std::strtod("12.5", nullptr), 12.0);
}

void TestDecimalComma::angleFileKeepsItsFractions_data()
{
    // The angles of the pictures 1_0000, 0_0000 and 1_0001, and their lines.
    QTest::addColumn<QVector<double>>("degrees");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("thousandths") << QVector<double>{0.126, 12.5, 359.875}
                                 << QList<QByteArray>{"1_0000.jpg 0.126", "0_0000.jpg 12.500", "1_0001.jpg 359.875"};
    QTest::newRow("quarters") << QVector<double>{6.25, 90.75, 180.0}
                              << QList<QByteArray>{"1_0000.jpg 6.250", "0_0000.jpg 90.750", "1_0001.jpg 180.000"};
}

void TestDecimalComma::angleFileKeepsItsFractions()
{
    QFETCH(QVector<double>, degrees);
    QFETCH(QList<QByteArray>, lines);
    // The capture writes the file, the reconstruction reads it.
    const std::vector<recon::PictureAngle> angles{{1, 0, degrees[0]}, {0, 0, degrees[1]}, {1, 1, degrees[2]}};
    const std::string folder = m_dir.path().toStdString();
    std::string error;
    QVERIFY2(recon::writePictureAngles(folder, angles, &error), error.c_str());
    const QByteArray text = readAll(m_dir.filePath(QString::fromLatin1(recon::PictureAnglesFileName)));
    const QList<QByteArray> written = linesOf(text);
    for (const QByteArray &line : lines)
        QVERIFY2(written.contains(line), (line + " is not in\n" + text).constData());
    bool present = false;
    const auto read = recon::readPictureAngles(folder, &present, &error);
    QVERIFY2(read, error.c_str());
    QVERIFY(present);
    QCOMPARE(int(read->size()), 3);
    for (size_t k = 0; k < 3; ++k) {
        QCOMPARE(read->at(k).camera, angles[k].camera);
        QCOMPARE(read->at(k).number, angles[k].number);
        QCOMPARE(read->at(k).degrees, angles[k].degrees);
    }
}

void TestDecimalComma::modelFileKeepsItsFractions_data()
{
    // The file's kind, the triangle's corners as written (three points, x y z
    // each), the texture coordinates of its corners (none: no texture), the
    // lines the file must hold, and the corners as read back.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVector<double>>("corners");
    QTest::addColumn<QVector<float>>("uv");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QVector<double>>("read");

    const QVector<double> corners{0.125, -2.5, 1024.75, 3.375, 0.0625, -7.875, -0.5, 12.25, 0.00390625};
    const QVector<float> uv{0.25f, 0.75f, 0.5f, 0.125f, 0.015625f, 1.0f};

    QTest::newRow("PLY") << "ply" << corners << uv
                         << QList<QByteArray>{"0.125 -2.5 1024.75", "3.375 0.0625 -7.875", "-0.5 12.25 0.00390625",
                                              "3 0 1 2 6 0.25 0.75 0.5 0.125 0.015625 1"}
                         << corners;
    QTest::newRow("OBJ and its MTL") << "obj" << corners << uv
                                     << QList<QByteArray>{"v 0.125 -2.5 1024.75", "v 3.375 0.0625 -7.875",
                                                          "v -0.5 12.25 0.00390625", "vt 0.25 0.75", "vt 0.5 0.125",
                                                          "vt 0.015625 1"}
                                     << corners;
    // Written by another program: the program itself writes binary STL.
    QTest::newRow("STL text") << "stl" << corners << QVector<float>()
                              << QList<QByteArray>{"vertex 0.125 -2.5 1024.75", "vertex 3.375 0.0625 -7.875",
                                                   "vertex -0.5 12.25 0.00390625"}
                              << corners;
    // The reconstruction writes four decimals, in the view's frame: (-x, z, y)
    // of its own.
    QTest::newRow("reconstruction's coloured cloud")
        << "cloud" << corners << QVector<float>()
        << QList<QByteArray>{"-0.1250 1024.7500 -2.5000 30 20 10", "-3.3750 -7.8750 0.0625 30 20 10",
                             "0.5000 0.0039 12.2500 30 20 10"}
        << QVector<double>{-0.125, 1024.75, -2.5, -3.375, -7.875, 0.0625, 0.5, 0.0039, 12.25};
    QTest::newRow("reconstruction's mesh")
        << "mesh" << QVector<double>{0.5, 0.25, -0.75, 100.125, 0.0, 7.5, 0.0625, -1.5, 2.0} << QVector<float>()
        << QList<QByteArray>{"-0.5000 -0.7500 0.2500", "-100.1250 7.5000 0.0000", "-0.0625 2.0000 -1.5000", "3 0 1 2"}
        << QVector<double>{-0.5, -0.75, 0.25, -100.125, 7.5, 0.0, -0.0625, 2.0, -1.5};
}

void TestDecimalComma::modelFileKeepsItsFractions()
{
    QFETCH(QString, kind);
    QFETCH(QVector<double>, corners);
    QFETCH(QVector<float>, uv);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QVector<double>, read);
    const QString path = m_dir.filePath(QStringLiteral("triangle.") + (kind == "cloud" || kind == "mesh" ? "ply" : kind));

    QVector<MyVector3D> points;
    for (int k = 0; k < 3; ++k)
        points.append({corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]});
    QVector<QVector2D> uvList;
    for (int k = 0; k + 1 < uv.size(); k += 2)
        uvList.append(QVector2D(uv[k], uv[k + 1]));

    if (kind == "ply" || kind == "obj") {
        std::unique_ptr<Simple_FILE> out(kind == "ply" ? static_cast<Simple_FILE *>(new Simple_PLY)
                                                       : static_cast<Simple_FILE *>(new Simple_OBJ));
        out->ExportFilePath = QFileInfo(path);
        out->vertexList = points;
        out->indexList = {0, 1, 2};
        out->uvList = uvList;
        out->vertexCount = 3;
        out->faceCount = 1;
        out->textureName = QFileInfo(QStringLiteral("triangle.jpg"));
        out->save();
        QVERIFY2(!out->failed(), qPrintable(out->errorText()));
    } else if (kind == "stl") {
        QByteArray text = "solid triangle\nfacet normal 0 0 1\nouter loop\n";
        for (const QByteArray &line : lines)
            text += line + '\n';
        text += "endloop\nendfacet\nendsolid triangle\n";
        QVERIFY(writeAll(path, text));
    } else {
        std::vector<cv::Vec3d> objectPoints;
        for (const MyVector3D &p : points)
            objectPoints.emplace_back(p.x, p.y, p.z);
        if (kind == "cloud") {
            const std::vector<cv::Vec3b> colours(3, cv::Vec3b(10, 20, 30));
            QVERIFY(recon::writePlyClouds({{path.toStdString(), &colours}}, objectPoints, nullptr));
        } else {
            const std::vector<cv::Vec3i> triangles{cv::Vec3i(0, 1, 2)};
            QVERIFY(recon::writePly(path.toStdString(), objectPoints, nullptr, &triangles, nullptr));
        }
    }

    // The text holds each number with its decimal point.
    const QList<QByteArray> written = linesOf(readAll(path));
    for (const QByteArray &line : lines)
        QVERIFY2(written.contains(line), (line + " is not in\n" + readAll(path)).constData());
    if (kind == "obj") {
        QCOMPARE(readAll(m_dir.filePath("triangle.mtl")),
                 QByteArray("newmtl material_\nKa 1.000000 1.000000 1.000000\nKd 1.000000 1.000000 1.000000\n"
                            "Ks 1.000000 1.000000 1.000000\nd 1.000000\nTr 0.000000\nillum 2\nNs 0.000000\n"
                            "map_Kd triangle.jpg\n"));
    }

    // And the program reads every fraction back.
    std::unique_ptr<Simple_FILE> in;
    if (kind == "obj")
        in.reset(new Simple_OBJ);
    else if (kind == "stl")
        in.reset(new Simple_STL);
    else
        in.reset(new Simple_PLY);
    in->ImportFilePath = QFileInfo(path);
    in->load();
    QVERIFY2(!in->failed(), qPrintable(in->errorText()));
    QCOMPARE(in->vertexList.size(), 3);
    QVector<double> got;
    for (const MyVector3D &p : in->vertexList)
        got << p.x << p.y << p.z;
    QCOMPARE(got, read);
    if (!uvList.isEmpty()) {
        QCOMPARE(in->uvList, uvList);
        QCOMPARE(in->textureName.fileName(), QStringLiteral("triangle.jpg"));
    }
}

void TestDecimalComma::calibrationFilesKeepTheirFractions()
{
    using namespace calibrationrecord;
    // The wizard's calibration of thirteen pairs of chessboard pictures (at
    // a quarter of the cameras' size, which is quick) writes its values into
    // CAL.xml and CAL_PAR_.txt beside the pictures.
    const cv::Size size(486, 648);
    const QString folder = m_dir.filePath(QStringLiteral("calibration"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(synthboard::writeCalibrationPictures(folder, synthboard::bottomCamera().scaledTo(size),
                                                  synthboard::topCamera().scaledTo(size))
                 .size(),
             26);
    CalibrationRecord record{};
    QCOMPARE(HLVDLL_CALIBRATION(folder, record, size.height, size.width, {}, {}), int(CalibrationOk));
    QVERIFY(record[BottomDistance] != std::floor(record[BottomDistance]));

    // CAL.xml, read by the vision library as another program reads it.
    const QByteArray xmlText = readAll(folder + QStringLiteral("/CAL.xml"));
    QVERIFY2(!xmlText.isEmpty(), "no CAL.xml");
    QVERIFY2(!xmlText.contains(','), xmlText.constData());
    cv::FileStorage xml(xmlText.toStdString(), cv::FileStorage::READ | cv::FileStorage::MEMORY);
    QVERIFY(xml.isOpened());
    const auto matrixOf = [&xml](const char *name) {
        cv::Mat m;
        xml[name] >> m;
        QVector<float> values;
        for (int k = 0; k < int(m.total()) && m.type() == CV_64F; ++k)
            values << float(m.at<double>(k));
        return values;
    };
    const auto entries = [&record](int at, int count) {
        QVector<float> values;
        for (int k = 0; k < count; ++k)
            values << record[size_t(at + k)];
        return values;
    };
    QCOMPARE(matrixOf("Camera_Matrix_bot"), entries(BottomCameraMatrix, 9));
    QCOMPARE(matrixOf("Camera_Matrix_top"), entries(TopCameraMatrix, 9));
    QCOMPARE(matrixOf("RR0"), entries(BottomOrientation, 9));
    QCOMPARE(matrixOf("RR1"), entries(TopOrientation, 9));
    QCOMPARE(float(double(xml["dist2center_bot"])), record[BottomDistance]);
    QCOMPARE(float(double(xml["topcamhigh"])), record[TopHeight]);
    QCOMPARE(float(xml["ppbot"][0]), record[BottomReferenceX]);
    QCOMPARE(float(xml["pptop"][1]), record[TopReferenceY]);

    // CAL_PAR_.txt: six decimals after a point, the bottom camera's distance
    // second.
    const QList<QByteArray> values = readAll(folder + QStringLiteral("/CAL_PAR_.txt")).split(' ');
    QCOMPARE(values.size(), 28);
    for (const QByteArray &value : values) {
        const int point = value.indexOf('.');
        QVERIFY2(value == "1" || (point > 0 && value.size() - point == 7 && !value.contains(',')), value.constData());
    }
    bool number = false;
    QVERIFY(std::fabs(values.at(1).toDouble(&number) - record[BottomDistance]) < 1e-4);
    QVERIFY(number);
}

void TestDecimalComma::calibrationRecordKeepsItsFractions_data()
{
    // The record, and how the printer's text of it begins (the bottom
    // camera's lens: matrix row by row, then k1, k2, p1, p2, k3).
    QTest::addColumn<CalibrationRecord>("record");
    QTest::addColumn<QString>("leading");
    QTest::newRow("halves and eighths")
        << calibrationRecord(1468.75f, 971.5f, 1295.25f, {-0.125f, 0.0625f, 0.5f, -0.25f, 0.0f}, 123.375f, 40.125f,
                             1296.5f, 648.75f)
        << QStringLiteral("1468.75,0,971.5,0,1468.75,1295.25,0,0,1,-0.125,0.0625,0.5,-0.25,0,");
    QTest::newRow("small distortions")
        << calibrationRecord(2500.5f, 960.125f, 1280.5f, {-0.015625f, 0.0078125f, 0.00390625f, -0.00390625f, 0.0f},
                             98.625f, 160.125f, 1001.25f, 2.5f)
        << QStringLiteral("2500.5,0,960.125,0,2500.5,1280.5,0,0,1,-0.015625,0.0078125,0.00390625,-0.00390625,0,");
}

void TestDecimalComma::calibrationRecordKeepsItsFractions()
{
    using namespace calibrationrecord;
    QFETCH(CalibrationRecord, record);
    QFETCH(QString, leading);
    // What the calibration wizard sends the printer...
    const QString command = pp::calibrationWriteCommand(record);
    const QString prefix = QStringLiteral("HLVv3/config=scancalibwrite:{");
    QVERIFY(command.startsWith(prefix));
    QVERIFY(command.endsWith(QLatin1Char('}')));
    const QString payload = command.mid(prefix.size(), command.size() - prefix.size() - 1);
    QVERIFY2(payload.startsWith(leading), qPrintable(payload));
    const QStringList fields = payload.split(QLatin1Char(','));
    QCOMPARE(fields.size(), int(Size));
    for (int i = 0; i < Size; ++i)
        QVERIFY2(cField(fields.at(i)) == record[size_t(i)],
                 qPrintable(QStringLiteral("field %1: \"%2\"").arg(i).arg(fields.at(i))));

    // ...comes back in the printer's reply, and the scan takes its values.
    const QString reply = QStringLiteral("scancalibread:{") + payload + QLatin1Char('}');
    QVERIFY(pp::isWholeCalibrationReply(reply));
    QString read;
    QVERIFY(pp::calibrationPayload(reply, &read));
    QCOMPARE(read, payload);
    BuildCloud cloud;
    QSignalSpy refused(&cloud, &BuildCloud::signalSetErrorStringCloud);
    cloud.setCalibrationPara(read);
    QCOMPARE(refused.count(), 0);
    QVERIFY(!cloud.flag_calibrationAbnormal);
    QCOMPARE(cloud.bottomCameraRadius, record[BottomDistance]);
    QCOMPARE(cloud.topCameraRadius, record[TopDistance]);
    QCOMPARE(cloud.bottomCameraHeight, record[BottomHeight]);
    QCOMPARE(cloud.topCameraHeight, record[TopHeight]);
    QCOMPARE(cloud.botppx, double(record[BottomReferenceX]));
    QCOMPARE(cloud.botppy, double(record[BottomReferenceY]));
    QCOMPARE(cloud.topppx, double(record[TopReferenceX]));
    QCOMPARE(cloud.topppy, double(record[TopReferenceY]));
    for (const auto &[lens, matrix, distortion] :
         {std::make_tuple(&cloud.captureSetup.bottomLens, int(BottomCameraMatrix), int(BottomDistortion)),
          std::make_tuple(&cloud.captureSetup.topLens, int(TopCameraMatrix), int(TopDistortion))}) {
        QCOMPARE(lens->fx, double(record[size_t(matrix)]));
        QCOMPARE(lens->fy, double(record[size_t(matrix + 4)]));
        for (int k = 0; k < 5; ++k)
            QCOMPARE(lens->distortion[k], double(record[size_t(distortion + k)]));
    }
}

void TestDecimalComma::printersCalibrationKeepsItsFractions()
{
    // The calibration of a printer calibrated with another tool, which wrote
    // six decimals: the cameras' distances, heights and reference points.
    QString fields;
    for (int i = 0; i < calibrationrecord::Size; ++i) {
        const char *value = i == 0 || i == 4 || i == 14 || i == 18 ? "1500.500000"
                          : i == 8 || i == 22                    ? "1"
                          : i == 28                              ? "120.250000"
                          : i == 29                              ? "121.125000"
                          : i == 30                              ? "40.062500"
                          : i == 31                              ? "160.500000"
                          : i == 50                              ? "1296.750000"
                          : i == 51                              ? "640.125000"
                          : i == 52                              ? "1300.500000"
                          : i == 53                              ? "655.875000"
                          : i == 9                               ? "-0.031250"
                                                                 : "0.000000";
        fields += (i ? "," : "") + QString::fromLatin1(value);
    }
    QString payload;
    QVERIFY(pp::calibrationPayload("scancalibread:{" + fields + "}", &payload));
    BuildCloud cloud;
    QSignalSpy refused(&cloud, &BuildCloud::signalSetErrorStringCloud);
    cloud.setCalibrationPara(payload);
    QCOMPARE(refused.count(), 0);
    const QVector<double> taken{cloud.bottomCameraRadius,
                                cloud.topCameraRadius,
                                cloud.bottomCameraHeight,
                                cloud.topCameraHeight,
                                cloud.botppx,
                                cloud.botppy,
                                cloud.topppx,
                                cloud.topppy,
                                cloud.captureSetup.bottomLens.fx,
                                cloud.captureSetup.bottomLens.distortion[0]};
    QCOMPARE(taken, (QVector<double>{120.25, 121.125, 40.0625, 160.5, 1296.75, 640.125, 1300.5, 655.875, 1500.5,
                                     -0.03125}));
}

void TestDecimalComma::turntableLineKeepsItsFractions_data()
{
    QTest::addColumn<TurntableMotion>("motion");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("a scan's turn") << TurntableMotion{123456789, -0.25, -360.5, 22.5}
                                   << QByteArray("turntable start=123456789 from=-0.25 to=-360.5 speed=22.5\n");
    QTest::newRow("at rest") << TurntableMotion::restingAt(-72.125)
                             << QByteArray("turntable start=0 from=-72.125 to=-72.125 speed=0\n");
}

void TestDecimalComma::turntableLineKeepsItsFractions()
{
    QFETCH(TurntableMotion, motion);
    QFETCH(QByteArray, line);
    // The printer simulator writes the line, the picture-folder cameras read it.
    const QString path = m_dir.filePath(QStringLiteral("turntable"));
    QVERIFY(writeTurntableMotion(path, motion));
    QCOMPARE(readAll(path), line);
    const std::optional<TurntableMotion> read = readTurntableMotion(path);
    QVERIFY(read);
    QCOMPARE(read->startMs, motion.startMs);
    QCOMPARE(read->fromDegrees, motion.fromDegrees);
    QCOMPARE(read->toDegrees, motion.toDegrees);
    QCOMPARE(read->degreesPerSecond, motion.degreesPerSecond);
}

void TestDecimalComma::printerPaceKeepsItsFraction()
{
    // VELASCA_PRINTER_PACE as the by-hand scan sets it.
    bool valid = false;
    QCOMPARE(printerpace::parseFactor(QStringLiteral("0.25"), &valid), 0.25);
    QVERIFY(valid);
    QCOMPARE(printerpace::parseFactor(QStringLiteral("0,25"), &valid), 1.0);
    QVERIFY(!valid);
}

int main(int argc, char *argv[])
{
    testenv::useTemporaryHome();
    // As a German desktop starts the program: the application object sets
    // the C library's locale from the environment.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestDecimalComma test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_decimalcomma.moc"
