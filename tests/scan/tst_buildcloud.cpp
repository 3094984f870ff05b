// The reconstruction driver against the recording stand-in: the quality and
// calibration values it takes, the arguments it hands the two calls, its
// stages and reports, stops in every stage, failures and one run per session.
#include "app/messages.h"
#include "calibration/calibrationrecord.h"
#include "scan/buildcloud.h"
#include "scan/calibrationdefaults.h"
#include "support/logcapture.h"
#include "support/temphome.h"
#include "support/testenv.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The calls.log of the recording stand-in, one entry per block.
struct RecordedCall {
    // The text after "call ", so it compares directly with names such as HLV_MVG_ALL.
    QString name;
    // Arguments by name, kept as text. A name logged twice in one block keeps the later value, and
    // asking for an absent name gives an empty string.
    QMap<QString, QString> values;
};

// Reads the log afresh each time, so a test can call it again after a second run and see the added
// blocks. A line starting with "call " opens a block and the lines indented by two spaces fill it.
// Lines starting with "stop " or "return " are passed over here; logLines() picks those up. A log
// that can't be opened gives an empty list, so compare the size or the names before indexing.
QList<RecordedCall> recordedCalls(const QString &folder)
{
    QList<RecordedCall> calls;
    QFile file(folder + QStringLiteral("/calls.log"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return calls;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("call "))) {
            calls.append({line.mid(5), {}});
        } else if (line.startsWith(QLatin1String("  ")) && !calls.isEmpty()) {
            // Splits at the first '=', so a value may itself contain one. For "  sceneViews=60" eq
            // is 12: mid(2, 10) gives "sceneViews" and mid(13) gives "60".
            const int eq = line.indexOf(QLatin1Char('='));
            calls.last().values.insert(line.mid(2, eq - 2), line.mid(eq + 1));
        }
    }
    return calls;
}

// The names in the order the calls were made, so one comparison checks which calls happened, how
// often and in what sequence.
QStringList callNames(const QString &folder)
{
    QStringList names;
    for (const RecordedCall &c : recordedCalls(folder))
        names << c.name;
    return names;
}

// Returns the whole lines that start with the prefix, in log order. The prefix goes into a regular
// expression unescaped, so pass plain words. The anchor keeps indented argument lines out even
// when they contain the same word.
QStringList logLines(const QString &folder, const QString &prefix)
{
    QFile file(folder + QStringLiteral("/calls.log"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).filter(QRegularExpression(QLatin1Char('^') + prefix));
}

// A calibration text of 54 fields with the eight the driver reads set.
QString calibrationText(const QMap<int, QString> &fields, int count = 54)
{
    // Builds the text in three layers: the filling, then the standard values, then the caller's
    // fields, which therefore win. The default 54 fields are joined by 53 commas.
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("0.5");
    // Fields 28 to 31 are bottom radius, top radius, bottom height and top height; 50 to 53 are
    // botppx, botppy, topppx and topppy. They can't stay at the filling of 0.5, since a radius or
    // reference of 1 is already refused. Taken repeats these values, so change both together.
    const QMap<int, QString> standard{{28, "240.5"}, {29, "200.25"}, {30, "70.5"}, {31, "150.75"},
                                      {50, "900.5"}, {51, "700.25"}, {52, "950.5"}, {53, "960.75"}};
    // Keys at or beyond count are skipped, so a shortened text doesn't index past the list: with
    // count 53, field 53 is simply left out.
    for (auto it = standard.begin(); it != standard.end(); ++it)
        if (it.key() < count)
            all[it.key()] = it.value();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (it.key() < count)
            all[it.key()] = it.value();
    return all.join(QLatin1Char(','));
}

// A camera-to-board rotation of a camera on +z looking at the turntable,
// pitched a little more than the built-in one.
constexpr double MeasuredOrientation[9] = {1, 0, 0, 0, -0.965926, -0.258819, 0, 0.258819, -0.965926};

// The eight calibration values as one unit, so that a test can check that they are taken or
// refused together.
struct Calibration {
    float radiusB, radiusT, heightB, heightT;
    double ppxB, ppyB, ppxT, ppyT;
};

// Fills the struct by position, so the order here must follow the order of its fields. Swapping
// two of the same type would compile and compare the wrong cameras.
Calibration calibrationOf(const BuildCloud &c)
{
    return {c.bottomCameraRadius, c.topCameraRadius, c.bottomCameraHeight, c.topCameraHeight,
            c.botppx, c.botppy, c.topppx, c.topppy};
}

// Read from the header, so these follow a change of the defaults. startsWithItsBuiltInValues()
// holds some of them as literals as well, because a comparison with BuiltIn alone wouldn't notice
// such a change.
const Calibration BuiltIn{calibrationdefaults::bottomCameraRadius, calibrationdefaults::topCameraRadius,
                           calibrationdefaults::bottomCameraHeight, calibrationdefaults::topCameraHeight,
                           calibrationdefaults::botppx, calibrationdefaults::botppy,
                           calibrationdefaults::topppx, calibrationdefaults::topppy};
// What calibrationText({}) yields once read. The numbers are exact in binary, so float and double
// comparisons need no tolerance.
const Calibration Taken{240.5f, 200.25f, 70.5f, 150.75f, 900.5, 700.25, 950.5, 960.75};

// Compares exactly, without the tolerance QCOMPARE applies to floating-point numbers, so a value
// that was merely close would count as different.
bool operator==(const Calibration &a, const Calibration &b)
{
    return a.radiusB == b.radiusB && a.radiusT == b.radiusT && a.heightB == b.heightB && a.heightT == b.heightT &&
           a.ppxB == b.ppxB && a.ppyB == b.ppyB && a.ppxT == b.ppxT && a.ppyT == b.ppyT;
}

} // namespace

// Lets Calibration travel as a column of a test table, as calibrationIntake_data() uses it. The
// macro specialises a Qt template and so must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Calibration)

class TestBuildCloud : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_record = nullptr;
    // The driver's own folder, asked for once in initTestCase(). All tests share it, which is why
    // init() empties it before each one.
    QString m_working;

    // The folder of the current test's log and script. init() replaces it, so don't keep the path
    // from one test to the next.
    QString record() const { return m_record->path(); }

    // Replaces the script for the recording reconstruction. Call it before start(). The file is
    // closed when the function returns, so its text is on disk by then. A failing QVERIFY leaves
    // only this helper; the calling test goes on.
    void script(const QString &text)
    {
        QFile file(record() + QStringLiteral("/script.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // The picture series the savers would have written.
    void writePictures(int perCamera)
    {
        // The files are empty, as only their names and number matter to these tests. The total is
        // twice the argument: 30 gives the 60 pictures of normal and high quality, 45 gives the 90
        // of excellent.
        for (int i = 0; i < perCamera; ++i)
            for (const char *prefix : {"0_", "1_"}) {
                // The index is padded to four digits, so 7 for the second camera becomes
                // "1_0007.jpg", and sorting by name also sorts by index.
                QFile f(m_working + QStringLiteral("/%1%2.jpg").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0')));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
    }

    // Blocks for up to a minute and returns false if the run hasn't ended by then. Waiting runs no
    // event loop, so the tests follow it with QTRY_COMPARE, which lets reports still queued
    // arrive.
    static bool finished(BuildCloud &c) { return c.wait(60000); }

private slots:
    // Runs once, before any test or data function. The data of failingCalls() relies on that, as
    // it builds an expected message from m_working.
    void initTestCase()
    {
        testenv::keepWorkerThreadMessagesOffTheTestLog();
        logcapture::start();
        // The temporary driver and its string live until the end of this statement, long enough
        // for QString to copy the characters.
        m_working = BuildCloud().workingFolder().c_str();
        QVERIFY(QDir().mkpath(m_working));
    }

    // Runs before every test and every table row, so each begins with an empty log, no script and
    // no pictures.
    void init()
    {
        // Deleting the QTemporaryDir also removes the folder on disk. On the first pass the
        // pointer is null and the delete does nothing.
        delete m_record;
        m_record = new QTemporaryDir;
        // Selects the recording reconstruction and tells it where to write. It is set again each
        // time because the folder is new, and because noReconstructionIsSaidSo() leaves another
        // value behind.
        qputenv("VELASCA_RECONSTRUCTION", "recording:" + record().toUtf8());
        // Removes the pictures, angle file and models of the previous test. Otherwise the check
        // that a stopped run leaves no model_color.ply could fail on an old file.
        QDir(m_working).removeRecursively();
        QVERIFY(QDir().mkpath(m_working));
    }

    // The last folder has no later init() to delete it, so it goes here.
    void cleanupTestCase()
    {
        delete m_record;
        qunsetenv("VELASCA_RECONSTRUCTION");
    }

    void startsWithItsBuiltInValues()
    {
        BuildCloud c;
        QCOMPARE(c.saveImageNum, 60);
        QCOMPARE(c.scanQuality, 1);
        QCOMPARE(c.ResolutionLevel_dense, 2);
        QCOMPARE(c.sImage_Describer_Method, std::string("SIFT"));
        QVERIFY(calibrationOf(c) == BuiltIn);
        // Literals on purpose: BuiltIn comes from the same header as the driver's values, so only
        // these lines notice if a default itself changes.
        QCOMPARE(c.bottomCameraRadius, 230.7579f);
        QCOMPARE(c.topppy, 964.876);
        QCOMPARE(c.matrixA[4], -0.9851823);
        QCOMPARE(c.matrixB[8], -0.9096121);
        QCOMPARE(c.stage(), 0);
        QVERIFY(QString::fromStdString(c.workingFolder()).endsWith(QLatin1String("/temp")));
        QCOMPARE(c.undistortedFolder(), c.workingFolder() + "/undistImages");
    }

    // The last two rows expect the numbers of quality 2, because the test always sets that first.
    // An unknown quality must change nothing.
    void qualitySetsTheTableValues_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("scanQuality");
        QTest::addColumn<int>("resolution");
        QTest::newRow("excellent") << 2 << 90 << 2 << 2;
        QTest::newRow("high") << 1 << 60 << 1 << 2;
        QTest::newRow("normal") << 0 << 60 << 0 << 3;
        QTest::newRow("3 keeps the values") << 3 << 90 << 2 << 2;
        QTest::newRow("-1 keeps the values") << -1 << 90 << 2 << 2;
    }

    void qualitySetsTheTableValues()
    {
        QFETCH(int, quality);
        BuildCloud c;
        // Starts from 90 images and scan quality 2, which differ from the constructor's 60 and 1.
        // A driver that fell back to its defaults on an unknown quality would therefore be caught.
        c.cloudDoWork(2);
        c.cloudDoWork(quality);
        QTEST(c.saveImageNum, "images");
        QTEST(c.scanQuality, "scanQuality");
        QTEST(c.ResolutionLevel_dense, "resolution");
        // The line is logged for refused qualities too, as the rows for 3 and -1 require.
        QVERIFY(!logcapture::containing(QStringLiteral("(cloudDoWork)quality mode = %1").arg(quality)).isEmpty());
    }

    // There are three outcomes. A usable text is taken silently; a wrong number of commas gives
    // MsgNotCalibrated; the right number with an unusable value among the eight gives
    // MsgCalibrationAbnormal. In both refusals the fresh driver must still hold its built-in
    // values.
    void calibrationIntake_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<Calibration>("values");

        const QStringList none;
        const QStringList notCalibrated{MsgNotCalibrated};
        const QStringList abnormal{MsgCalibrationAbnormal};
        QTest::newRow("54 numbers") << calibrationText({}) << none << Taken;
        // These fields lie next to the two groups that are read, 28 to 31 and 50 to 53, or at the
        // start. An index off by one would hit a non-number and turn the row abnormal.
        QTest::newRow("other fields not numbers") << calibrationText({{0, "x"}, {27, "?"}, {32, ""}, {49, "nan?"}})
                                                  << none << Taken;
        // This text has 54 commas and is still taken, so 53 and 54 both pass, while the rows below
        // show 52 and 55 refused.
        QTest::newRow("trailing comma") << calibrationText({}) + "," << none << Taken;
        QTest::newRow("no comma") << "240.5" << notCalibrated << BuiltIn;
        QTest::newRow("empty") << "" << notCalibrated << BuiltIn;
        // The second argument counts fields, and the commas are one fewer: 53 fields make 52
        // commas, 56 make 55.
        QTest::newRow("52 commas") << calibrationText({}, 53) << notCalibrated << BuiltIn;
        QTest::newRow("55 commas") << calibrationText({}, 56) << notCalibrated << BuiltIn;
        // Both limits are excluded for radii and heights: 1 and 500 are refused, 499.99 is taken.
        // For the reference values 1 and 10000 are refused and 9999.5 is taken.
        QTest::newRow("radius 500") << calibrationText({{28, "500"}}) << abnormal << BuiltIn;
        QTest::newRow("radius 1") << calibrationText({{29, "1"}}) << abnormal << BuiltIn;
        QTest::newRow("height 499.99") << calibrationText({{31, "499.99"}}) << none
                                       << Calibration{240.5f, 200.25f, 70.5f, 499.99f, 900.5, 700.25, 950.5, 960.75};
        QTest::newRow("reference 1") << calibrationText({{50, "1"}}) << abnormal << BuiltIn;
        QTest::newRow("reference 10000") << calibrationText({{53, "10000"}}) << abnormal << BuiltIn;
        QTest::newRow("reference 9999.5")
            << calibrationText({{52, "9999.5"}}) << none
            << Calibration{240.5f, 200.25f, 70.5f, 150.75f, 900.5, 700.25, 9999.5, 960.75};
        // The two radii before the bad height are fine, yet none of the eight may stay: the values
        // are accepted or refused as a whole.
        QTest::newRow("third value out of range") << calibrationText({{30, "600"}}) << abnormal << BuiltIn;
        QTest::newRow("not a number") << calibrationText({{51, "abc"}}) << abnormal << BuiltIn;
    }

    void calibrationIntake()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, messages);
        QFETCH(Calibration, values);
        BuildCloud c;
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        c.setCalibrationPara(text);
        QStringList sent;
        // Collects every message and compares the list, so an extra or repeated message fails as
        // surely as an absent one.
        for (const QList<QVariant> &e : errors)
            sent << e.at(0).toString();
        QCOMPARE(sent, messages);
        QVERIFY(calibrationOf(c) == values);
        // The flag stands for unusable values only. A text with the wrong number of commas sends a
        // message but leaves the flag false.
        QCOMPARE(c.flag_calibrationAbnormal, messages == QStringList{MsgCalibrationAbnormal});
    }

    void calibrationIntakeLogsWhatItTakes()
    {
        BuildCloud c;
        // The height of 600 makes the driver refuse the text, but the radii it read must still
        // appear in the log, followed by the return to the defaults.
        c.setCalibrationPara(calibrationText({{30, "600"}}));
        // The number logged is that of the commas, not of the fields: 53 for a text of 54.
        QVERIFY(!logcapture::containing(QStringLiteral("caliPara.count =  53")).isEmpty());
        QVERIFY(!logcapture::containing(QStringLiteral("bottomCameraRadius = 240.5")).isEmpty());
        QVERIFY(!logcapture::containing(QStringLiteral("topCameraRadius = 200.25")).isEmpty());
        QVERIFY(!logcapture::containing(QStringLiteral("set default calibration parameters")).isEmpty());
    }

    void laterCalibrationsAreJudgedOnTheirOwn()
    {
        BuildCloud c;
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        // A refused calibration first, so that the next step shows neither the message nor the
        // flag sticking to the driver.
        c.setCalibrationPara(calibrationText({{28, "0"}}));
        QCOMPARE(errors.count(), 1);
        QVERIFY(calibrationOf(c) == BuiltIn);
        // A printer calibrated again in the same run is taken, without a message.
        c.setCalibrationPara(calibrationText({}));
        QCOMPARE(errors.count(), 1);
        QVERIFY(calibrationOf(c) == Taken);
        QVERIFY(!c.flag_calibrationAbnormal);
        // A text without a calibration keeps what was taken.
        c.setCalibrationPara(QString());
        // The empty text brings the second message, MsgNotCalibrated, but doesn't put the built-in
        // values back.
        QCOMPARE(errors.count(), 2);
        QVERIFY(calibrationOf(c) == Taken);
    }

    // Follows one complete run: the settings go in first, then the signals, files and logged
    // arguments are checked against them.
    void runHandsTheCallsTheirArguments()
    {
        // 45 per camera makes the 90 pictures that quality 2 expects.
        writePictures(45);
        script(QStringLiteral("durationMs=50\n"));
        BuildCloud c;
        c.cloudDoWork(2);
        // A lens and an orientation for the bottom camera; the top camera's
        // orientation is no rotation.
        QMap<int, QString> fields{{0, "2400"}, {4, "2410"}, {2, "970"}, {5, "1290"}, {8, "1"}};
        // Nine consecutive fields, row by row. QString::number writes six significant digits by
        // default, which is all these constants have, so nothing is lost on the way. The top
        // camera's fields aren't set and keep the filling of 0.5.
        for (int i = 0; i < 9; ++i)
            fields.insert(calibrationrecord::BottomOrientation + i, QString::number(MeasuredOrientation[i]));
        c.setCalibrationPara(calibrationText(fields));
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy cloudDone(&c, &BuildCloud::signalCloudDone);
        QSignalSpy modelDone(&c, &BuildCloud::signalModelDone);
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(modelDone.count(), 1);
        // Stages 1 and 3 are announced by signalAlgoStage when a call begins; 2 and 4 arrive as
        // the arguments of signalCloudDone and signalModelDone. That is why the stage spy counts
        // two, though the run passes through four numbers.
        QCOMPARE(modelDone.at(0).at(0).toInt(), 4);
        QCOMPARE(cloudDone.count(), 1);
        QCOMPARE(cloudDone.at(0).at(0).toInt(), 2);
        QCOMPARE(stages.count(), 2);
        QCOMPARE(stages.at(0).at(0).toInt(), 1);
        QCOMPARE(stages.at(1).at(0).toInt(), 3);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(c.stage(), 4);
        QCOMPARE(c.progress(), 1000);
        for (const char *name : {"finalCloud.ply", "finalColorized.ply", "model_color.ply"})
            QVERIFY2(QFile::exists(m_working + QLatin1Char('/') + QLatin1String(name)), name);

        const QList<RecordedCall> calls = recordedCalls(record());
        // Checked before the indexed access to the argument blocks below depends on it.
        QCOMPARE(callNames(record()), (QStringList{"setCaptureSetup", "HLV_MVG_ALL", "MVSfunction"}));
        const QMap<QString, QString> setup = calls.at(0).values;
        // Only the first two numbers are compared, those from fields 0 and 4; the entry may hold
        // more after them.
        QCOMPARE(setup.value("bottomLens").section(' ', 0, 1), QStringLiteral("2400 2410"));
        const QStringList orientation = setup.value("bottomOrientation").split(' ');
        QCOMPARE(orientation.size(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(orientation.at(i).toFloat(), float(MeasuredOrientation[i]));
        // Nine times 0.5 is no rotation, so it is handed on as absent and not as a matrix.
        QCOMPARE(setup.value("topOrientation"), QStringLiteral("none"));
        const QMap<QString, QString> mvg = calls.at(1).values;
        const QString working = QString::fromStdString(c.workingFolder());
        // The scene is empty when the geometry call gets it and holds 90 views at the mesh call,
        // so the two calls must share one scene.
        const QMap<QString, QString> expectMvg{
            {"progress", "set"}, {"sceneViews", "0"},
            {"pictureFolder", working}, {"matchesFolder", working}, {"outputFolder", working},
            {"resultFolder", working}, {"undistortedFolder", working + "/undistImages"},
            {"imageCount", "90"},
            {"bottomCameraRadius", "240.5"}, {"topCameraRadius", "200.25"},
            {"bottomCameraHeight", "70.5"}, {"topCameraHeight", "150.75"},
            {"pictureStep", "1"}, {"maxThreads", "8"}, {"writeWhiteCloud", "true"}, {"describerMethod", "SIFT"},
            {"botppx", "900.5"}, {"botppy", "700.25"}, {"topppx", "950.5"}, {"topppy", "960.75"},
            {"silhouetteTolerance", "4"}, {"alternation", "ALTERNATE2"}, {"startAngle", "0"}};
        // An argument that isn't logged reads as an empty string and fails with its name in the
        // message. Arguments logged but not listed here aren't checked.
        for (auto it = expectMvg.begin(); it != expectMvg.end(); ++it)
            QVERIFY2(mvg.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + mvg.value(it.key()) + " != " + it.value()));
        // The built-in orientations, whatever the calibration text holds.
        const QStringList a = mvg.value("matrixA").split(' ');
        const QStringList b = mvg.value("matrixB").split(' ');
        QCOMPARE(a.size(), 9);
        QCOMPARE(b.size(), 9);
        for (int i = 0; i < 9; ++i) {
            // Compared as numbers, so the way the log formats them doesn't matter.
            QCOMPARE(a.at(i).toDouble(), calibrationdefaults::matrixA[i]);
            QCOMPARE(b.at(i).toDouble(), calibrationdefaults::matrixB[i]);
        }
        QCOMPARE(mvg.value("pictures").split(' ').size(), 90);
        // writePictures() creates the two cameras' files in turn, but the list must come sorted by
        // name, with all of camera 0 first.
        QVERIFY(mvg.value("pictures").startsWith(QLatin1String("0_0000.jpg 0_0001.jpg")));

        const QMap<QString, QString> mvs = calls.at(2).values;
        const QMap<QString, QString> expectMvs{
            {"workingFolder", working}, {"undistortedFolder", working + "/undistImages"},
            {"colourViews", "5"}, {"resolutionLevel", "2"}, {"minResolution", "1"}, {"maxFaces", "400000"},
            {"smoothingIterations", "20"}, {"outputFormat", "ply"}, {"progress", "set"}, {"scene", "set"},
            {"sceneViews", "90"}};
        for (auto it = expectMvs.begin(); it != expectMvs.end(); ++it)
            QVERIFY2(mvs.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + mvs.value(it.key()) + " != " + it.value()));
        QVERIFY(!logcapture::containing(QStringLiteral("(MVS)ResolutionLevel_dense = 2")).isEmpty());
    }

    // The counterpart of the run above: no calibration text is given, and quality 0 must show up
    // as 60 images and resolution level 3.
    void normalQualityAndBuiltInCalibration()
    {
        writePictures(30);
        script(QStringLiteral("durationMs=20\n"));
        BuildCloud c;
        c.cloudDoWork(0);
        QSignalSpy modelDone(&c, &BuildCloud::signalModelDone);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(modelDone.count(), 1);
        const QList<RecordedCall> calls = recordedCalls(record());
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.at(1).values.value("imageCount"), QStringLiteral("60"));
        QCOMPARE(calls.at(1).values.value("bottomCameraRadius").toFloat(), 230.7579f);
        QCOMPARE(calls.at(1).values.value("topppx").toDouble(), 960.3773);
        QCOMPARE(calls.at(2).values.value("resolutionLevel"), QStringLiteral("3"));
        // No lens and no orientation from a calibration: the layer's defaults.
        QCOMPARE(calls.at(0).values.value("bottomLens").section(' ', 0, 1), QStringLiteral("0 0"));
        QCOMPARE(calls.at(0).values.value("bottomOrientation"), QStringLiteral("none"));
        QCOMPARE(calls.at(0).values.value("topOrientation"), QStringLiteral("none"));
    }

    void oneRunPerSessionAndAFreshSceneForTheNext()
    {
        writePictures(30);
        script(QStringLiteral("durationMs=20\n"));
        BuildCloud c;
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy modelDone(&c, &BuildCloud::signalModelDone);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(modelDone.count(), 1);
        QCOMPARE(c.sceneRecord().views.size(), size_t(60));

        // A second start in the same session does nothing at all.
        const int logged = logcapture::containing(QStringLiteral("Cloud start")).size();
        c.start();
        QVERIFY(finished(c));
        // Something that must not happen can't be polled for, so this gives a late signal time to
        // arrive before the counts are checked.
        QTest::qWait(50);
        QCOMPARE(callNames(record()).size(), 3);
        QCOMPARE(stages.count(), 2);
        QCOMPARE(logcapture::containing(QStringLiteral("Cloud start")).size(), logged);

        // The reset readies the next session; its first call gets an empty scene.
        c.resetBuildCloud();
        // No event loop runs between the reset and this check, so stage 0 must be reported before
        // resetBuildCloud() returns.
        QCOMPARE(stages.count(), 3);
        QCOMPARE(stages.last().at(0).toInt(), 0);
        QCOMPARE(c.stage(), 0);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(modelDone.count(), 2);
        const QList<RecordedCall> calls = recordedCalls(record());
        // Both runs write to the same log. Entries 0 to 2 belong to the first, so 4 and 5 are the
        // second run's geometry and mesh calls.
        QCOMPARE(calls.size(), 6);
        QCOMPARE(calls.at(4).name, QStringLiteral("HLV_MVG_ALL"));
        // Had the first run's 60 views stayed in the scene, they would show here.
        QCOMPARE(calls.at(4).values.value("sceneViews"), QStringLiteral("0"));
        QCOMPARE(calls.at(5).values.value("sceneViews"), QStringLiteral("60"));
    }

    // Stops in each stage end in the failure path of that stage; a stop while
    // nothing runs only logs.
    void stopInEachStage_data()
    {
        // The stage number at which the test sends the stop: 1 during the geometry call, 3 during
        // the mesh call.
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<QString>("scriptText");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("stops");
        // What each call returned: a stopped call returns 1 at once, long
        // before its time is up.
        QTest::addColumn<QStringList>("returns");
        QTest::addColumn<QString>("message");
        // How often signalCloudDone is expected. It is 0 only where the geometry call itself was
        // cut short; a geometry call that ends normally reports its cloud even after a stop, and
        // the failure then carries the mesh stage's message.
        QTest::addColumn<int>("cloudDone");
        QTest::newRow("geometry") << 1 << "durationMs=3000\n" << QStringList{"setCaptureSetup", "HLV_MVG_ALL"}
                                  << QStringList{"stop breakHere_MVG"} << QStringList{"return HLV_MVG_ALL 1"}
                                  << MsgQualityNotOptimal << 0;
        QTest::newRow("mesh") << 3 << "durationMs=3000\n"
                              << QStringList{"setCaptureSetup", "HLV_MVG_ALL", "MVSfunction"}
                              << QStringList{"stop breakHere_MVS"}
                              << QStringList{"return HLV_MVG_ALL 0", "return MVSfunction 1"}
                              << MsgQualityNotOptimalIndented << 1;
        // A geometry call that runs on after the stop: the mesh call is not made.
        QTest::newRow("geometry ignoring the stop")
            << 1 << "durationMs=600\nignoreStop=true\n" << QStringList{"setCaptureSetup", "HLV_MVG_ALL"}
            << QStringList{"stop breakHere_MVG"} << QStringList{"return HLV_MVG_ALL 0"}
            << MsgQualityNotOptimalIndented << 1;
    }

    void stopInEachStage()
    {
        QFETCH(int, stopAt);
        QFETCH(QString, scriptText);
        writePictures(30);
        script(scriptText);
        BuildCloud c;
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy cloudDone(&c, &BuildCloud::signalCloudDone);
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        c.start();
        // Polls until the worker reaches the stage. The scripted durations keep the call running
        // long enough for the stop to land inside it.
        QTRY_COMPARE_WITH_TIMEOUT(c.stage(), stopAt, 30000);
        c.stopAlgorithmCloud();
        QVERIFY(finished(c));
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 30000);
        QTEST(errors.at(0).at(0).toString(), "message");
        QTEST(callNames(record()), "calls");
        QTEST(logLines(record(), QStringLiteral("stop ")), "stops");
        QTEST(logLines(record(), QStringLiteral("return ")), "returns");
        QTEST(int(cloudDone.count()), "cloudDone");
        QCOMPARE(stages.last().at(0).toInt(), 5);
        QCOMPARE(c.stage(), 5);
        // init() emptied the folder, so a model found here could only come from this run.
        QVERIFY(!QFile::exists(m_working + QStringLiteral("/model_color.ply")));
    }

    void stopWhileNothingRunsOnlyLogs()
    {
        BuildCloud c;
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        c.stopAlgorithmCloud();
        QCOMPARE(stages.count(), 0);
        QCOMPARE(errors.count(), 0);
        // The stop must not be passed on to the reconstruction. An absent log file also reads as
        // no lines.
        QVERIFY(logLines(record(), QStringLiteral("stop ")).isEmpty());
        // A stop before a run leaves the next run alone.
        writePictures(30);
        script(QStringLiteral("durationMs=10\n"));
        QSignalSpy modelDone(&c, &BuildCloud::signalModelDone);
        // If the earlier stop were remembered, this run would end in a failure and signalModelDone
        // would never come.
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(modelDone.count(), 1);
    }

    // A call that fails on the pictures gives the message alone; one that
    // fails for a cause of the program's own (the angle file refused, a
    // picture missing, anything thrown) gives it with the cause beneath.
    void failingCalls_data()
    {
        QTest::addColumn<QString>("scriptText");
        // Contents for the angle file; an empty value means that no file is written.
        QTest::addColumn<QByteArray>("angles");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("message");
        const QStringList geometry{"setCaptureSetup", "HLV_MVG_ALL"};
        const QStringList both{"setCaptureSetup", "HLV_MVG_ALL", "MVSfunction"};
        QTest::newRow("geometry fails") << "durationMs=10\nfail=HLV_MVG_ALL\n" << QByteArray() << geometry
                                        << MsgQualityNotOptimal;
        QTest::newRow("mesh fails") << "durationMs=10\nfail=MVSfunction\n" << QByteArray() << both
                                    << MsgQualityNotOptimalIndented;
        // The comma in "0,126" makes the first line unreadable. The geometry call is still in the
        // expected list, as the call is recorded before the file is refused.
        QTest::newRow("angle file refused")
            << "durationMs=10\n" << QByteArray("1_0000.jpg 0,126\n") << geometry
            << messageWithCause(MsgQualityNotOptimal,
                                "the pictures' angle file is refused: line 1: not a picture's name and angle");
        // The built-in reconstruction's own check: the file must fit the pictures.
        QTest::newRow("angle file naming 2 of the 60 pictures")
            << "durationMs=10\n" << QByteArray("1_0000.jpg 0.000\n0_0000.jpg 6.000\n") << geometry
            << messageWithCause(MsgQualityNotOptimal,
                                "the pictures' angle file is refused: it gives no angle for 0_0001.jpg");
        // With 30 pictures per camera the numbers end at 0029, so 1_0031.jpg doesn't exist. The
        // file also leaves 0_0001.jpg without an angle, so this row fixes which of the two causes
        // is reported.
        QTest::newRow("a picture missing")
            << "durationMs=10\n" << QByteArray("1_0000.jpg 0.000\n0_0000.jpg 6.000\n1_0031.jpg 12.000\n")
            << geometry << messageWithCause(MsgQualityNotOptimal, "cannot read " + m_working + "/1_0031.jpg: no such file");
        QTest::newRow("geometry throws") << "durationMs=10\nthrow=HLV_MVG_ALL\n" << QByteArray() << geometry
                                         << messageWithCause(MsgQualityNotOptimal, "error: scripted exception");
        QTest::newRow("mesh throws") << "durationMs=10\nthrow=MVSfunction\n" << QByteArray() << both
                                     << messageWithCause(MsgQualityNotOptimalIndented, "error: scripted exception");
    }

    void failingCalls()
    {
        QFETCH(QString, scriptText);
        QFETCH(QByteArray, angles);
        writePictures(30);
        if (!angles.isEmpty()) {
            // The block closes the file before the run starts, so the whole text is there to be
            // read.
            QFile file(m_working + "/pictureangles.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(angles);
        }
        script(scriptText);
        BuildCloud c;
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        QSignalSpy modelDone(&c, &BuildCloud::signalModelDone);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(errors.count(), 1);
        QTEST(errors.at(0).at(0).toString(), "message");
        QTEST(callNames(record()), "calls");
        QCOMPARE(stages.last().at(0).toInt(), 5);
        // A failure ends in stage 5 with one message and must not announce a model as well.
        QCOMPARE(modelDone.count(), 0);
        QCOMPARE(c.stage(), 5);
    }

    void noReconstructionIsSaidSo()
    {
        // Overrides the value set by init() and must come before the driver is created and
        // started. The next init() sets the usual one again.
        qputenv("VELASCA_RECONSTRUCTION", "nothing-of-that-name");
        BuildCloud c;
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), MsgReconstructionUnavailable);
        // Stage 5 is the only report: with no reconstruction to call, stage 1 is never announced.
        QCOMPARE(stages.count(), 1);
        QCOMPARE(stages.at(0).at(0).toInt(), 5);
    }

    // A reset that comes while a call runs stops it and waits; the old run's
    // late reports never reach the new session, and the next start works.
    void resetWhileRunningStopsAndSilencesTheOldRun()
    {
        writePictures(30);
        // Long enough that the reset comes while the geometry call is still running.
        script(QStringLiteral("durationMs=3000\n"));
        BuildCloud c;
        QSignalSpy stages(&c, &BuildCloud::signalAlgoStage);
        QSignalSpy errors(&c, &BuildCloud::signalSetErrorStringCloud);
        c.start();
        QTRY_COMPARE_WITH_TIMEOUT(c.stage(), 1, 5000);
        c.resetBuildCloud();
        // Checked without a wait of its own, which shows that resetBuildCloud() returns only after
        // the worker has ended.
        QVERIFY(c.isFinished());
        QCOMPARE(c.stage(), 0);
        QCOMPARE(c.flag_cloudDoWork, true);
        // Lets anything the old run still had queued come through. Its failure would show as an
        // error message or as a last stage of 5 in place of 0.
        QTest::qWait(100);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(stages.last().at(0).toInt(), 0);

        script(QStringLiteral("durationMs=10\n"));
        QSignalSpy modelDone(&c, &BuildCloud::signalModelDone);
        c.start();
        QVERIFY(finished(c));
        QTRY_COMPARE(modelDone.count(), 1);
    }

    // The driver is destroyed at the end of the inner block while its call runs. The log is read
    // only after that, when the destructor has done its work.
    void destructionStopsARunningCall()
    {
        writePictures(30);
        script(QStringLiteral("durationMs=5000\n"));
        {
            BuildCloud c;
            c.start();
            QTRY_COMPARE_WITH_TIMEOUT(c.stage(), 1, 30000);
        }
        // The destructor must ask the call to stop. The return value below is 1 for a call cut
        // short, where one that ran its time would log 0.
        QCOMPARE(logLines(record(), QStringLiteral("stop ")), QStringList{"stop breakHere_MVG"});
        // Cut short rather than waited for to its end.
        QCOMPARE(logLines(record(), QStringLiteral("return ")), QStringList{"return HLV_MVG_ALL 1"});
    }
};

int main(int argc, char *argv[])
{
    // Comes before the application object and the first driver, so that whatever they derive from
    // the home folder points to the temporary one.
    testenv::useTemporaryHome();
    QCoreApplication app(argc, argv);
    TestBuildCloud tc;
    // The result becomes the exit code, and it is zero only if no test failed.
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_buildcloud.moc"
