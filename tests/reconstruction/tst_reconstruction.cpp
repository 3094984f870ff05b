// The built-in reconstruction on synthetic turntable scans of known shapes:
// the camera model's anchoring, the result files in the reader's layout, and
// the mesh's size, volume, overlap, closedness and colours against the true
// shapes, on turntables lighter and darker than the backdrop, with the
// cameras where the built-in matrices have them or pitched away from them.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <charconv>
#include <map>
#include <thread>

#include <opencv2/imgproc.hpp>

#include "calibration/calibrationrecord.h"
#include "formats/simple_ply.h"
#include "scan/calibrationdefaults.h"
#include "scan/reconstruction/builtinreconstruction.h"
#include "scan/reconstruction/colourise.h"
#include "scan/reconstruction/pictureangles.h"
#include "scan/reconstruction/plyout.h"
#include "scan/reconstruction/silhouette.h"
#include "scan/reconstruction/turntablelook.h"
#include "scan/reconstruction/turntablerig.h"
#include "scan/reconstruction/voxelcarver.h"
#include "support/shapecompare.h"
#include "support/syntheticscan.h"
#include "reconstruction/driverargs.h"

Q_DECLARE_METATYPE(synthscan::Scene)
Q_DECLARE_METATYPE(synthscan::Rig)

namespace {

// Test pictures are a quarter of the full size, the grid coarser than the
// default: both keep a scan to about a second while the accuracy holds.
constexpr double Scale = 0.25;
constexpr int GridCells = 128;
constexpr double BoundsTolerance = 0.03;
constexpr double VolumeTolerance = 0.05;
// Voxel overlap with the true shape: a visual hull holds a convex shape
// closely; of a concave one, what the silhouettes show.
constexpr double ConvexOverlap = 0.93;
constexpr double ConcaveOverlap = 0.9;
// The reconstruction's frame is the scene's: the best fit needs no turn.
constexpr double TurnTolerance = 2.0;
// Turntable paints: well darker than the backdrop (about 240), and mid-grey.
constexpr int DarkGrey = 60;
constexpr int MidGrey = 128;
// About as light as the backdrop: the turntable hardly shows.
constexpr int LightGrey = 222;
// Largest difference of a box face's mean colour from the face's paint, per
// channel in 0..255 (the renderer's light varies by up to a fifth).
constexpr int ColourTolerance = 40;

// Both shapes reach up close to the bottom camera's eye height, as objects on
// this turntable do: a flat top far below it comes back domed, by up to its
// radius times the tangent of the camera's elevation (a visual hull cannot
// tell such a dome from the top).
synthscan::Box testBox()
{
    synthscan::Box b;
    b.x = 8.0;
    b.z = -6.0;
    b.width = 42.0;
    b.depth = 30.0;
    b.height = 72.0;
    b.yawDegrees = 25.0;
    return b;
}

synthscan::Cylinder testCylinder()
{
    synthscan::Cylinder c;
    c.x = -5.0;
    c.z = 6.0;
    c.radius = 22.0;
    c.height = 80.0;
    return c;
}

cv::Vec3d modelPoint(const MyVector3D &v)
{
    return cv::Vec3d(v.x, v.y, v.z);
}

// Bounds of the true shape in the model frame the result files use.
void modelBounds(const synthscan::Scene &scene, cv::Vec3d &lo, cv::Vec3d &hi)
{
    cv::Vec3d a, b;
    synthscan::sceneBounds(scene, a, b);
    const cv::Vec3d p = recon::toModelFrame(a), q = recon::toModelFrame(b);
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(p[k], q[k]);
        hi[k] = std::max(p[k], q[k]);
    }
}

// The model file's mesh back in the object frame.
shapecompare::Mesh objectMesh(const Simple_PLY &ply)
{
    shapecompare::Mesh mesh;
    for (const MyVector3D &v : ply.vertexList)
        mesh.points.emplace_back(-v.x, v.z, v.y);
    for (int t = 0; t + 2 < ply.indexList.size(); t += 3)
        mesh.triangles.emplace_back(int(ply.indexList[t]), int(ply.indexList[t + 1]), int(ply.indexList[t + 2]));
    return mesh;
}

// Runs a call while another thread reads the counter as the GUI would.
template<typename Call>
int watchProgress(const int *progress, bool &monotonic, Call call)
{
    std::atomic<bool> running{true};
    std::atomic<bool> backwards{false};
    std::thread reader([&]() {
        int last = 0;
        while (running) {
            const int now = recon::loadProgress(progress);
            if (now < last)
                backwards = true;
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const int result = call();
    running = false;
    reader.join();
    monotonic = !backwards;
    return result;
}

// The mean colour of the vertices in a region (given in the object frame) is
// the paint's within ColourTolerance; `what` gets the figures.
template<typename InRegion>
bool colourMatches(const Simple_PLY &model, const cv::Vec3b &paintBgr, QString &what, InRegion inRegion)
{
    cv::Vec3d sum(0, 0, 0);
    int count = 0;
    for (int i = 0; i < model.vertexList.size(); ++i) {
        // Back from the model frame (-x, z, y) to the object frame.
        const cv::Vec3d m = modelPoint(model.vertexList[i]);
        if (!inRegion(cv::Vec3d(-m[0], m[2], m[1])))
            continue;
        const QVector4D &c = model.colorList[i];
        sum += cv::Vec3d(c.z(), c.y(), c.x()) * 255.0;
        ++count;
    }
    const cv::Vec3d mean = sum / std::max(1, count);
    what += QStringLiteral(": %1 vertices, mean BGR %2 %3 %4, painted %5 %6 %7")
                .arg(count).arg(mean[0], 0, 'f', 0).arg(mean[1], 0, 'f', 0).arg(mean[2], 0, 'f', 0)
                .arg(paintBgr[0]).arg(paintBgr[1]).arg(paintBgr[2]);
    if (count < 20)
        return false;
    for (int ch = 0; ch < 3; ++ch)
        if (std::fabs(mean[ch] - paintBgr[ch]) > ColourTolerance)
            return false;
    return true;
}

// The carving the fast one must match: every cell's centre against every view.
std::vector<std::uint8_t> plainCarving(const std::vector<recon::CarveView> &views, const recon::VoxelVolume &grid)
{
    std::vector<std::uint8_t> cells(grid.cells.size(), 0);
    for (int k = 0; k < grid.nz; ++k)
        for (int j = 0; j < grid.ny; ++j)
            for (int i = 0; i < grid.nx; ++i) {
                const cv::Vec3d x = grid.centre(i, j, k);
                bool inside = true;
                for (const recon::CarveView &v : views) {
                    const cv::Vec3d p = v.P * cv::Vec4d(x[0], x[1], x[2], 1.0);
                    const double u = p[0] / p[2], w = p[1] / p[2];
                    inside = inside && p[2] > 0.0 && u >= 0.0 && w >= 0.0 && u < v.mask.cols && w < v.mask.rows
                        && v.mask.at<std::uint8_t>(int(w), int(u)) != 0;
                }
                cells[grid.index(i, j, k)] = inside ? 1 : 0;
            }
    return cells;
}

bool loadPly(Simple_PLY &ply, const QString &path)
{
    ply.clear();
    ply.ImportFilePath = QFileInfo(path);
    ply.load();
    return !ply.failed();
}

} // namespace

class TestReconstruction : public QObject
{
    Q_OBJECT

private slots:
    void originLandsOnTheReferencePoint()
    {
        // Half-size pictures cut at (100, 200): the board's origin appears at
        // the stored reference point, its y raised by a third of 2592 rows.
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        recon::PictureRegion region{100, 200, 1700, 2200};
        const recon::SeriesCamera cam = recon::makeSeriesCamera(rig.placement[0], recon::CameraLens(), region, 0.5);
        const recon::ViewCamera view = recon::viewCamera(cam, 0.0);
        const cv::Vec3d p = view.K * (view.R * cv::Vec3d(0, 0, 0) + view.t);
        QVERIFY(std::fabs(p[0] / p[2] - 408.75065) < 1e-6);
        QVERIFY(std::fabs(p[1] / p[2] - 715.76075) < 1e-6);
        // The bottom camera stands at its distance from the axis and its
        // height, on +z; after a quarter turn clockwise it sees the object from +x.
        QVERIFY(cv::norm(view.centre - cv::Vec3d(0.0, 69.72626, 230.7579)) < 1e-3);
        QVERIFY(cv::norm(recon::viewCamera(cam, 90.0).centre - cv::Vec3d(230.7579, 69.72626, 0.0)) < 1e-3);
        // Pictures alternate top and bottom at even steps of one turn.
        QCOMPARE(recon::pictureAngle(1, 0, 60, 0.0), 0.0);
        QCOMPARE(recon::pictureAngle(0, 0, 60, 0.0), 6.0);
        QCOMPARE(recon::pictureAngle(1, 1, 60, 0.0), 12.0);
        QCOMPARE(recon::pictureAngle(0, 29, 60, 0.0), 354.0);
    }

    void factoryChoosesByEnvironment()
    {
        qunsetenv("VELASCA_RECONSTRUCTION");
        // Nothing is available before the application registers it.
        QVERIFY(!recon::createReconstructionLibrary());
        recon::registerBuiltinReconstruction();
        QVERIFY(dynamic_cast<recon::BuiltinReconstruction *>(recon::createReconstructionLibrary().get()));
        std::string given = "none";
        recon::registerReconstructionLibrary("recording", [&](const std::string &argument) {
            given = argument;
            return std::unique_ptr<recon::ReconstructionLibrary>(new recon::BuiltinReconstruction);
        });
        qputenv("VELASCA_RECONSTRUCTION", "recording:/tmp/calls.log");
        QVERIFY(recon::createReconstructionLibrary());
        QCOMPARE(given, std::string("/tmp/calls.log"));
        qputenv("VELASCA_RECONSTRUCTION", "builtin");
        QVERIFY(dynamic_cast<recon::BuiltinReconstruction *>(recon::createReconstructionLibrary().get()));
        qputenv("VELASCA_RECONSTRUCTION", "unknown");
        QVERIFY(!recon::createReconstructionLibrary());
        qunsetenv("VELASCA_RECONSTRUCTION");
    }

    void lensFromRecordTakesPlausibleValuesOnly()
    {
        float record[54] = {};
        record[0] = 2400.0f;
        record[4] = 2410.0f;
        record[9] = -0.12f;
        record[14] = 50.0f; // the top camera's fx: implausible
        record[18] = 2400.0f;
        const recon::CameraLens bottom = recon::lensFromCalibrationRecord(record, false);
        QCOMPARE(bottom.fx, 2400.0);
        QCOMPARE(bottom.fy, 2410.0);
        QCOMPARE(bottom.distortion[0], double(-0.12f));
        const recon::CameraLens top = recon::lensFromCalibrationRecord(record, true);
        QCOMPARE(top.fx, 0.0);
        QCOMPARE(top.fy, 0.0);
    }

    void orientationFromRecordTakesPlausibleRotationsOnly_data()
    {
        QTest::addColumn<QVector<double>>("rotation");
        QTest::addColumn<bool>("measured");

        const auto matrix = [](const cv::Matx33d &m) { return QVector<double>(m.val, m.val + 9); };
        const cv::Matx33d builtIn(calibrationdefaults::matrixA);
        // Pitched: turned about the camera's own x axis.
        const double a = 5.0 * CV_PI / 180.0;
        const cv::Matx33d pitch(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
        cv::Matx33d mirrored = builtIn;
        for (int r = 0; r < 3; ++r)
            mirrored(r, 0) = -mirrored(r, 0);
        QVector<double> notANumber = matrix(builtIn);
        notANumber[4] = std::nan("");

        QTest::newRow("built-in matrix") << matrix(builtIn) << true;
        QTest::newRow("pitched 5 degrees") << matrix(builtIn * pitch) << true;
        QTest::newRow("looking away from the turntable") << matrix(pitch) << false;
        QTest::newRow("stretched by 1 %") << matrix(builtIn * 1.01) << false;
        QTest::newRow("mirrored") << matrix(mirrored) << false;
        QTest::newRow("not a number") << notANumber << false;
        QTest::newRow("zeros") << QVector<double>(9, 0.0) << false;
    }

    void orientationFromRecordTakesPlausibleRotationsOnly()
    {
        QFETCH(QVector<double>, rotation);
        QFETCH(bool, measured);

        float record[54] = {};
        record[calibrationrecord::BottomDistance] = 230.0f;
        record[calibrationrecord::BottomHeight] = 70.0f;
        record[calibrationrecord::TopDistance] = 210.0f;
        record[calibrationrecord::TopHeight] = 160.0f;
        for (int i = 0; i < 9; ++i)
            record[calibrationrecord::BottomOrientation + i] = float(rotation[i]);
        const recon::CameraOrientation bottom = recon::orientationFromCalibrationRecord(record, false);
        QCOMPARE(bottom.measured, measured);
        for (int i = 0; i < 9 && measured; ++i)
            QCOMPARE(bottom.rotation[i], double(float(rotation[i])));
        // The top camera's entries are its own.
        QVERIFY(!recon::orientationFromCalibrationRecord(record, true).measured);
    }

    // The driver always passes the built-in matrices; a camera whose
    // orientation the calibration measured is placed by that, the other by
    // the driver's matrix.
    void measuredOrientationStandsForTheDriversMatrix()
    {
        const synthscan::Rig rig = synthscan::Rig::pitched(5.0);
        synthscan::ScanOptions options;
        options.picturesPerCamera = 6;
        options.scale = 0.125;
        QTemporaryDir dir;
        // On a light turntable: the top camera's place is off here, and a
        // turntable seen through a camera placed wrongly is not taken for one.
        QVERIFY(synthscan::writeScan(synthscan::sceneOf(synthscan::Shape::TurnedBox, LightGrey), rig, options,
                                     dir.path().toStdString()));
        recon::CaptureSetup setup = rig.captureSetup(48);
        setup.topOrientation = recon::CameraOrientation();
        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(setup);
        recon::SceneRecord record;
        int progress = 0;
        QCOMPARE(driverargs::runGeometry(layer, &progress, record, dir.path().toStdString(), 12, rig), 0);
        QCOMPARE(int(record.views.size()), 12);
        for (const recon::SceneView &view : record.views) {
            // At turntable angle a the camera's rotation is its own, turned
            // back by the turntable: R(a) * turn(a)^T is the camera's alone.
            const cv::Matx33d cameraToBoard =
                (view.camera3d.R * recon::turntableRotation(view.angleDegrees).t()).t();
            const double *expected = view.camera == 0 ? rig.placement[0].rotation : calibrationdefaults::matrixB;
            for (int i = 0; i < 9; ++i)
                QVERIFY2(std::fabs(cameraToBoard.val[i] - expected[i]) < 1e-9,
                         qPrintable(QStringLiteral("camera %1 entry %2: %3 for %4")
                                        .arg(view.camera).arg(i).arg(cameraToBoard.val[i]).arg(expected[i])));
        }
    }

    // The fine carving settles whole blocks of cells from the views' distance
    // pictures; cell for cell it must come out as testing every centre in
    // every view. Pictures whose sides are no whole number of distance
    // squares, silhouettes with a notch and a speck, and a grid reaching
    // out of the pictures.
    void fineCarvingMatchesTheCellByCellTest_data()
    {
        QTest::addColumn<bool>("notched");
        QTest::addColumn<double>("reach"); // the grid's half width
        QTest::addColumn<int>("cells");    // across it
        QTest::newRow("box") << false << 40.0 << 97;
        QTest::newRow("notched box with a speck") << true << 40.0 << 97;
        QTest::newRow("grid beyond the pictures") << true << 400.0 << 401;
    }

    void fineCarvingMatchesTheCellByCellTest()
    {
        QFETCH(bool, notched);
        QFETCH(double, reach);
        QFETCH(int, cells);
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        std::vector<recon::CarveView> views;
        for (int n = 0; n < 12; ++n) {
            const int camera = n % 2;
            const recon::SeriesCamera cam =
                recon::makeSeriesCamera(rig.placement[camera], recon::CameraLens(), recon::PictureRegion(), 0.1);
            const recon::ViewCamera v = recon::viewCamera(cam, 30.0 * n);
            recon::CarveView view;
            cv::Matx34d Rt;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    Rt(r, c) = v.R(r, c);
                Rt(r, 3) = v.t[r];
            }
            view.P = v.K * Rt;
            view.mask = cv::Mat::zeros(259, 194, CV_8U);
            std::vector<cv::Point> corners, hull;
            for (int c = 0; c < 8; ++c) {
                const cv::Vec3d p = view.P * cv::Vec4d(c & 1 ? 25 : -15, c & 2 ? 30 : -20, c & 4 ? 10 : -22, 1.0);
                corners.emplace_back(int(p[0] / p[2]), int(p[1] / p[2]));
            }
            cv::convexHull(corners, hull);
            cv::fillConvexPoly(view.mask, hull, cv::Scalar(255));
            if (notched) {
                const cv::Rect box = cv::boundingRect(hull);
                cv::rectangle(view.mask, cv::Rect(box.x + box.width / 3, box.y, box.width / 4, box.height / 2),
                              cv::Scalar(0), cv::FILLED);
                cv::circle(view.mask, cv::Point(box.x + box.width / 2, box.br().y + 8), 2, cv::Scalar(255), cv::FILLED);
            }
            recon::prepareDistances(view, 4);
            views.push_back(view);
        }
        recon::CarveControl control;
        control.threads = 2;
        recon::VoxelVolume carved;
        QVERIFY(recon::carveVolume(views, cv::Vec3d(-reach, -25, -reach), cv::Vec3d(reach, 40, reach), 2 * reach / cells,
                                   false, control, carved));
        const std::vector<std::uint8_t> expected = plainCarving(views, carved);
        const long occupied = std::count(expected.begin(), expected.end(), 1);
        QVERIFY2(occupied > 500, qPrintable(QString::number(occupied)));
        size_t differing = 0;
        for (size_t c = 0; c < expected.size(); ++c)
            differing += expected[c] != carved.cells[c] ? 1 : 0;
        QCOMPARE(differing, size_t(0));
    }

    // Parts are six-neighbour connected: a cell touching another only along
    // an edge is a part of its own. Small parts go; what joins only at its
    // top (a U standing up, either way round) is one part.
    void smallPartsGoWholePartsStay()
    {
        recon::VoxelVolume volume;
        volume.nx = volume.ny = volume.nz = 12;
        volume.spacing = 1.0;
        volume.cells.assign(12 * 12 * 12, 0);
        const auto set = [&volume](int i, int j, int k) { volume.cells[volume.index(i, j, k)] = 1; };
        for (int j = 0; j <= 8; ++j) { // a U across x: 22 cells
            set(1, j, 1);
            set(6, j, 1);
        }
        for (int i = 2; i <= 5; ++i)
            set(i, 8, 1);
        for (int j = 0; j <= 6; ++j) { // a U across z, joined to the first at its foot
            set(1, j, 3);
            set(1, j, 8);
        }
        for (int k = 4; k <= 7; ++k)
            set(1, 6, k);
        set(1, 0, 2);
        set(7, 9, 1);         // touches the first U along an edge only
        for (int i = 9; i <= 10; ++i)
            for (int k = 9; k <= 10; ++k)
                set(i, 0, k);  // a part of 4 cells
        auto expected = volume.cells;
        expected[volume.index(7, 9, 1)] = 0;
        // The largest part has 41 cells: a twentieth of it is more than one
        // cell and less than four.
        QVERIFY(recon::removeSmallParts(volume, 0.05, {}));
        QVERIFY(volume.cells == expected);
    }

    // A point at the origin facing +z, seen by cameras 100 units away whose
    // pictures are each of one colour: it takes the colour of the views
    // facing it most squarely, blended by their squared cosines, passing
    // over views whose picture misses it.
    void coloursComeFromTheViewsFacingMostSquarely_data()
    {
        QTest::addColumn<QVector<double>>("angles");  // from the normal, degrees; negative: towards -x
        QTest::addColumn<QVector<int>>("blind");      // views whose picture misses the point
        QTest::addColumn<int>("bestViews");
        QTest::addColumn<QVector<int>>("expected");   // BGR, empty: unseen

        // View i's colour: (10 + 20 i, 250 - 20 i, 40 (i odd)).
        QTest::newRow("best first") << QVector<double>{10, 20, 30, 40} << QVector<int>{} << 1
                                    << QVector<int>{10, 250, 0};
        QTest::newRow("best offered last, after more than are kept")
            << QVector<double>{20, 25, 30, 35, 40, 45, 50, 55, 5} << QVector<int>{} << 1 << QVector<int>{170, 90, 0};
        QTest::newRow("best blind: the next") << QVector<double>{20, 25, 30, 35, 40, 45, 50, 55, 5}
                                              << QVector<int>{8} << 1 << QVector<int>{10, 250, 0};
        QTest::newRow("equal facing: the first offered") << QVector<double>{40, 30, -30, 50} << QVector<int>{} << 1
                                                         << QVector<int>{30, 230, 40};
        QTest::newRow("equal facing, the first blind: the other")
            << QVector<double>{40, -30, 30, 50} << QVector<int>{1} << 1 << QVector<int>{50, 210, 0};
        // Weights 1/4 and 1: (10 / 4 + 30) / 1.25 and so on.
        QTest::newRow("two blended by squared cosine") << QVector<double>{60, 0, 70} << QVector<int>{} << 2
                                                       << QVector<int>{26, 234, 32};
        QTest::newRow("grazing and facing away: unseen") << QVector<double>{82, -85, 100, 180} << QVector<int>{} << 3
                                                         << QVector<int>{};
    }

    void coloursComeFromTheViewsFacingMostSquarely()
    {
        QFETCH(QVector<double>, angles);
        QFETCH(QVector<int>, blind);
        QFETCH(int, bestViews);
        QFETCH(QVector<int>, expected);

        constexpr double Distance = 100.0;
        recon::SceneRecord scene;
        for (int i = 0; i < angles.size(); ++i) {
            const double a = angles[i] * CV_PI / 180.0;
            recon::SceneView view;
            recon::ViewCamera &cam = view.camera3d;
            cam.centre = cv::Vec3d(std::sin(a), 0.0, std::cos(a)) * Distance;
            // Looking at the origin, the y axis up.
            const cv::Vec3d z = -cam.centre / Distance, y(0.0, 1.0, 0.0), x = y.cross(z);
            cam.R = cv::Matx33d(x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2]);
            cam.t = -(cam.R * cam.centre);
            cam.K = cv::Matx33d(100.0, 0.0, 32.0, 0.0, 100.0, 32.0, 0.0, 0.0, 1.0);
            view.picture = cv::Mat(64, 64, CV_8UC3, cv::Scalar(10 + 20 * i, 250 - 20 * i, 40 * (i % 2)));
            if (blind.contains(i))
                view.pictureOrigin = cv::Point(100, 100);
            scene.views.push_back(view);
        }
        recon::ColourControl control;
        control.bestViews = bestViews;
        std::vector<cv::Vec3b> colours;
        std::vector<std::uint8_t> seen;
        QVERIFY(recon::colourPoints(scene, {cv::Vec3d(0, 0, 0)}, {cv::Vec3d(0, 0, 1)}, control, colours, seen));
        QCOMPARE(colours.size(), size_t(1));
        QCOMPARE(int(seen[0]), expected.isEmpty() ? 0 : 1);
        if (expected.isEmpty())
            expected = {0, 0, 0};
        QCOMPARE((QVector<int>{colours[0][0], colours[0][1], colours[0][2]}), expected);
    }

    // Unseen points take the rounded mean of their seen neighbours, round
    // after round along a strip of triangles; a part that no seen point
    // reaches turns grey.
    void unseenPointsTakeTheirNeighboursColours()
    {
        const std::vector<cv::Vec3i> triangles{{0, 1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {6, 7, 8}};
        std::vector<cv::Vec3b> colours(9, cv::Vec3b(0, 0, 0));
        colours[0] = cv::Vec3b(100, 0, 0);
        colours[1] = cv::Vec3b(0, 200, 50);
        std::vector<std::uint8_t> seen{1, 1, 0, 0, 0, 0, 0, 0, 0};
        QVERIFY(recon::spreadColours(triangles, colours, seen, {}));
        // 2 from 0, 1 and 1 again; 3 from 1; then 4 from 2, 3 and 3 again; 5 from 3.
        const std::vector<cv::Vec3b> expected{{100, 0, 0},  {0, 200, 50},   {33, 133, 33},  {0, 200, 50},   {11, 178, 44},
                                              {0, 200, 50}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}};
        for (size_t p = 0; p < expected.size(); ++p)
            QVERIFY2(colours[p] == expected[p], qPrintable(QStringLiteral("point %1").arg(p)));
        QCOMPARE(seen, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 0, 0, 0}));
    }

    // The surface cells and the occupied bounds of a speckled grid (rows of
    // odd lengths, runs at both borders) against the plain definitions: a
    // surface cell is occupied with an empty 6-neighbour or the border beside it.
    void surfaceCellsAndBoundsMatchThePlainDefinitions_data()
    {
        QTest::addColumn<int>("nx");
        QTest::addColumn<int>("ny");
        QTest::addColumn<int>("nz");
        QTest::addColumn<double>("share");
        QTest::newRow("empty") << 19 << 7 << 5 << 0.0;
        QTest::newRow("sparse") << 21 << 13 << 9 << 0.2;
        QTest::newRow("dense") << 35 << 11 << 8 << 0.9;
        QTest::newRow("full") << 17 << 6 << 5 << 1.0;
        QTest::newRow("one cell") << 1 << 1 << 1 << 1.0;
    }
    void surfaceCellsAndBoundsMatchThePlainDefinitions()
    {
        QFETCH(int, nx);
        QFETCH(int, ny);
        QFETCH(int, nz);
        QFETCH(double, share);
        recon::VoxelVolume volume;
        volume.origin = cv::Vec3d(-3, 1, 2);
        volume.spacing = 0.5;
        volume.nx = nx;
        volume.ny = ny;
        volume.nz = nz;
        volume.cells.assign(size_t(nx) * ny * nz, 0);
        cv::RNG rng(7);
        for (auto &cell : volume.cells)
            cell = rng.uniform(0.0, 1.0) < share ? 1 : 0;
        const auto filled = [&](int i, int j, int k) {
            return i >= 0 && j >= 0 && k >= 0 && i < nx && j < ny && k < nz && volume.occupied(i, j, k);
        };
        std::vector<cv::Vec3d> expected;
        int lower[3] = {nx, ny, nz}, upper[3] = {-1, -1, -1};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    if (!volume.occupied(i, j, k))
                        continue;
                    const int at[3] = {i, j, k};
                    for (int a = 0; a < 3; ++a) {
                        lower[a] = std::min(lower[a], at[a]);
                        upper[a] = std::max(upper[a], at[a]);
                    }
                    if (!filled(i - 1, j, k) || !filled(i + 1, j, k) || !filled(i, j - 1, k) || !filled(i, j + 1, k)
                        || !filled(i, j, k - 1) || !filled(i, j, k + 1))
                        expected.push_back(volume.centre(i, j, k));
                }
        std::vector<cv::Vec3d> points, normals;
        QVERIFY(recon::surfaceCells(volume, points, normals, 3, {}));
        QCOMPARE(points.size(), expected.size());
        QCOMPARE(normals.size(), expected.size());
        for (size_t p = 0; p < points.size(); ++p)
            QVERIFY2(points[p] == expected[p], qPrintable(QString::number(p)));
        cv::Vec3d lo, hi;
        QCOMPARE(recon::occupiedBounds(volume, lo, hi), upper[0] >= 0);
        if (upper[0] >= 0)
            for (int a = 0; a < 3; ++a) {
                QCOMPARE(lo[a], volume.origin[a] + lower[a] * volume.spacing);
                QCOMPARE(hi[a], volume.origin[a] + (upper[a] + 1) * volume.spacing);
            }
    }

    // The cloud files' numbers, four decimals, as the standard library's
    // exact formatting writes them: ties between two last digits (exact ones
    // go to the even digit), signs of values that round to zero, and values
    // too large for a quick rounding.
    void cloudFileNumbersMatchExactFormatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << 12.3456;
        QTest::newRow("near a tie below") << 0.00004999999;
        QTest::newRow("near a tie above") << 1.23455000001;
        QTest::newRow("exact tie, down to even") << 0.03125;  // 312.5 ten-thousandths
        QTest::newRow("exact tie, up to even") << -0.09375;   // 937.5
        QTest::newRow("written tie") << 2.00015;              // not one in binary: its true value decides
        QTest::newRow("negative to zero") << -0.00001;
        QTest::newRow("negative zero") << -0.0;
        QTest::newRow("carry into the units") << 9.99996;
        QTest::newRow("large") << 123456789.12345;
        QTest::newRow("too large for the quick way") << -3.5e12;
    }
    void cloudFileNumbersMatchExactFormatting()
    {
        QFETCH(double, value);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = QDir(dir.path()).filePath("numbers.ply").toStdString();
        // The model frame writes (-x, z, y): the value lands in each of the three.
        const std::vector<cv::Vec3d> points{cv::Vec3d(-value, value, value)};
        QVERIFY(recon::writePly(path, points, nullptr, nullptr, {}));
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        const int header = lines.indexOf("end_header");
        QVERIFY(header >= 0 && header + 1 < lines.size());
        char expected[400];
        const auto r = std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, 4);
        QVERIFY(r.ec == std::errc());
        const QByteArray number(expected, int(r.ptr - expected));
        QCOMPARE(lines[header + 1], number + ' ' + number + ' ' + number);
    }

    // Clouds of the same points written together are the files each would be
    // on its own, over more rows than one round of pieces holds.
    void cloudsWrittenTogetherMatchSeparateFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto path = [&dir](const char *name) { return QDir(dir.path()).filePath(name).toStdString(); };
        cv::RNG rng(7);
        std::vector<cv::Vec3d> points(100000);
        std::vector<cv::Vec3b> colours(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            points[i] = cv::Vec3d(rng.uniform(-50.0, 50.0), rng.uniform(-50.0, 50.0), rng.uniform(-50.0, 50.0));
            colours[i] = cv::Vec3b(uchar(rng.uniform(0, 256)), uchar(rng.uniform(0, 256)), uchar(rng.uniform(0, 256)));
        }
        QVERIFY(recon::writePly(path("white.ply"), points, nullptr, nullptr, {}));
        QVERIFY(recon::writePly(path("colour.ply"), points, &colours, nullptr, {}));
        QVERIFY(recon::writePlyClouds({{path("white2.ply"), nullptr}, {path("colour2.ply"), &colours}}, points, {}));
        const auto contents = [](const std::string &file) {
            QFile f(QString::fromStdString(file));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QVERIFY(!contents(path("white.ply")).isEmpty());
        QCOMPARE(contents(path("white2.ply")), contents(path("white.ply")));
        QCOMPARE(contents(path("colour2.ply")), contents(path("colour.ply")));
        QVERIFY(QDir(dir.path()).entryList({"*.part"}).isEmpty());
    }

    // Where a dark turntable's rim meets the backdrop, the first looks show a
    // mix of the two that is neither: the part of each picture segmented must
    // still keep to the object (plus its margin), not span the turntable, and
    // cut nothing of the silhouette that a part spanning the turntable gives.
    void objectRegionKeepsToTheObject()
    {
        const synthscan::Scene scene = synthscan::sceneOf(synthscan::Shape::TurnedBox, DarkGrey);
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        synthscan::ScanOptions options;
        options.scale = Scale;
        const int total = 2 * options.picturesPerCamera;
        const double top = rig.captureSetup(GridCells).turntableTop;
        for (int camera = 0; camera < 2; ++camera) {
            const synthscan::CameraPictures cameraPictures(rig, options, camera);
            std::vector<cv::Mat> pictures;
            std::vector<recon::PictureLook> looks;
            for (int n = 0; n < options.picturesPerCamera; ++n) {
                pictures.push_back(cameraPictures.at(scene, recon::pictureAngle(camera, n, total, 0.0)));
                const cv::Size lookSize(pictures.back().cols / recon::LookShrink, pictures.back().rows / recon::LookShrink);
                looks.push_back(recon::lookAtPicture(pictures.back(), lookSize));
            }
            std::vector<const recon::PictureLook *> series;
            for (const recon::PictureLook &look : looks)
                series.push_back(&look);
            const recon::SeriesCamera seriesCamera =
                recon::makeSeriesCamera(rig.placement[camera], rig.lens[camera], rig.region[camera], Scale);
            const recon::TurntableLook turntable =
                recon::learnTurntableLook(series, recon::turntablePlaneRadius(seriesCamera, top));
            QVERIFY(turntable.found());
            QVERIFY(cv::countNonZero(turntable.stillRim) > 0);
            recon::TurntableLook withoutRim = turntable;
            withoutRim.stillRim.release();
            for (size_t n = 0; n < pictures.size(); ++n) {
                const cv::Size size = pictures[n].size();
                const cv::Rect region = recon::objectRegion(size, looks[n], &turntable);
                cv::Mat mask, wideMask;
                cv::Point origin, wideOrigin;
                const cv::Rect wideRegion = recon::objectRegion(size, looks[n], &withoutRim);
                QCOMPARE(int(recon::segmentSilhouette(pictures[n], cv::Point(0, 0), size, region, looks[n], turntable,
                                                      mask, origin)),
                         int(recon::SilhouetteStatus::Found));
                QCOMPARE(int(recon::segmentSilhouette(pictures[n], cv::Point(0, 0), size, wideRegion, looks[n],
                                                      withoutRim, wideMask, wideOrigin)),
                         int(recon::SilhouetteStatus::Found));
                // Within the region the two agree, and nothing of the wide one
                // reaches the region's edge from outside: no object is cut off
                // (what the wide one has beyond is turntable).
                cv::Mat narrowAll = cv::Mat::zeros(size, CV_8U), wideAll = cv::Mat::zeros(size, CV_8U);
                mask.copyTo(narrowAll(cv::Rect(origin, mask.size())));
                wideMask.copyTo(wideAll(cv::Rect(wideOrigin, wideMask.size())));
                const cv::Rect grown = (region + cv::Point(-1, -1) + cv::Size(2, 2)) & cv::Rect(cv::Point(0, 0), size);
                cv::Mat outsideRing = wideAll(grown).clone();
                outsideRing(region - grown.tl()).setTo(0);
                const QString where = QStringLiteral("camera %1, picture %2: region %3 wide, silhouette %4 wide")
                                          .arg(camera).arg(n).arg(region.width).arg(mask.cols);
                QVERIFY2(cv::countNonZero(narrowAll(region) != wideAll(region)) == 0, qPrintable(where));
                QVERIFY2(cv::countNonZero(outsideRing) == 0, qPrintable(where));
                // A margin of a few spots each side, and the rim beside the
                // object that it hides for part of the turn: far less than
                // the turntable's width.
                QVERIFY2(region.width <= mask.cols + 12 * recon::LookShrink, qPrintable(where));
            }
        }
    }

    void reconstructsKnownShapes_data()
    {
        QTest::addColumn<synthscan::Scene>("scene");
        QTest::addColumn<synthscan::Rig>("rig");
        QTest::addColumn<int>("perCamera");
        QTest::addColumn<bool>("checkFaceColours");
        QTest::addColumn<double>("overlap");
        QTest::addColumn<bool>("fixesTurn"); // not the same after any turn about the axis

        synthscan::Scene box;
        box.boxes.push_back(testBox());
        synthscan::Scene cylinder;
        cylinder.cylinders.push_back(testCylinder());
        const synthscan::Rig plain = synthscan::Rig::builtIn();
        // Cropped pictures through lenses with barrel distortion.
        synthscan::Rig cropped = plain;
        for (int c = 0; c < 2; ++c) {
            cropped.lens[c].fx = 2380.0;
            cropped.lens[c].fy = 2390.0;
            cropped.lens[c].distortion[0] = -0.09;
            cropped.lens[c].distortion[1] = 0.03;
        }
        cropped.region[0] = {40, 300, 1860, 2240};
        cropped.region[1] = {20, 120, 1900, 2400};

        QTest::newRow("box, 2 x 30 pictures") << box << plain << 30 << true << ConvexOverlap << true;
        QTest::newRow("cylinder, 2 x 45 pictures") << cylinder << plain << 45 << false << ConvexOverlap << true;
        QTest::newRow("box, cropped, distorting lenses") << box << cropped << 30 << true << ConvexOverlap << true;

        // Turntables darker than the backdrop; cameras pitched 5 degrees away
        // from the built-in matrices, their orientation in the calibration.
        const synthscan::Rig pitched = synthscan::Rig::pitched(5.0);
        using synthscan::Shape;
        const struct {
            Shape shape;
            int grey;
            bool pitched;
        } rows[] = {{Shape::HexagonalPrism, DarkGrey, false}, {Shape::PyramidFrustum, MidGrey, false},
                    {Shape::Ball, DarkGrey, true},           {Shape::TurnedBox, MidGrey, true},
                    {Shape::Step, DarkGrey, false},          {Shape::HexagonalPrism, MidGrey, true},
                    {Shape::Step, DarkGrey, true}};
        // A cylinder on the axis looks the same at every angle, as the
        // turntable does: it must stay whole whether the turntable shows or
        // not.
        for (int grey : {DarkGrey, LightGrey}) {
            synthscan::Scene centred;
            centred.setTurntableGrey(grey);
            synthscan::Cylinder c = testCylinder();
            c.x = 0.0;
            c.z = 0.0;
            centred.cylinders.push_back(c);
            QTest::newRow(grey == DarkGrey ? "cylinder on the axis, dark turntable"
                                            : "cylinder on the axis, light turntable")
                << centred << plain << 30 << false << ConvexOverlap << false;
        }
        for (const auto &row : rows) {
            const QString name = QStringLiteral("%1 on a %2 turntable%3")
                                     .arg(QLatin1String(synthscan::shapeName(row.shape)),
                                          row.grey == DarkGrey ? QStringLiteral("dark") : QStringLiteral("mid-grey"),
                                          row.pitched ? QStringLiteral(", cameras pitched") : QString());
            QTest::newRow(qPrintable(name)) << synthscan::sceneOf(row.shape, row.grey) << (row.pitched ? pitched : plain)
                                            << 30 << (row.shape == Shape::TurnedBox)
                                            << (synthscan::shapeConvex(row.shape) ? ConvexOverlap : ConcaveOverlap)
                                            << true;
        }
    }

    void reconstructsKnownShapes()
    {
        QFETCH(synthscan::Scene, scene);
        QFETCH(synthscan::Rig, rig);
        QFETCH(int, perCamera);
        QFETCH(bool, checkFaceColours);
        QFETCH(double, overlap);
        QFETCH(bool, fixesTurn);

        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        synthscan::ScanOptions options;
        options.picturesPerCamera = perCamera;
        options.scale = Scale;
        QVERIFY(synthscan::writeScan(scene, rig, options, folder));

        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(rig.captureSetup(GridCells));
        recon::SceneRecord record;
        int progress = 0;

        // Each call's progress rises from 0 to 1000 and never goes back.
        bool geometryMonotonic = false, meshMonotonic = false;
        const int geometry = watchProgress(&progress, geometryMonotonic, [&]() {
            return driverargs::runGeometry(layer, &progress, record, folder, 2 * perCamera, rig);
        });
        QCOMPARE(geometry, 0);
        QCOMPARE(recon::loadProgress(&progress), 1000);
        QVERIFY(geometryMonotonic);
        progress = 0;
        const int mesh = watchProgress(&progress, meshMonotonic, [&]() {
            return driverargs::runMesh(layer, &progress, record, folder);
        });
        QCOMPARE(mesh, 0);
        QCOMPARE(recon::loadProgress(&progress), 1000);
        QVERIFY(meshMonotonic);

        // Both clouds and the mesh, in the reader's layout; no leftovers.
        QDir work(dir.path());
        QCOMPARE(work.entryList({"*.part"}, QDir::Files), QStringList());
        Simple_PLY white, coloured, model;
        QVERIFY2(loadPly(white, dir.filePath("finalCloud.ply")), qPrintable(white.errorText()));
        QVERIFY(white.vertexList.size() > 1000);
        QVERIFY(white.colorList.isEmpty());
        QCOMPARE(white.faceCount, 0);
        QVERIFY2(loadPly(coloured, dir.filePath("finalColorized.ply")), qPrintable(coloured.errorText()));
        QCOMPARE(coloured.vertexList.size(), white.vertexList.size());
        QCOMPARE(coloured.colorList.size(), coloured.vertexList.size());
        QVERIFY2(loadPly(model, dir.filePath("model_color.ply")), qPrintable(model.errorText()));
        QCOMPARE(model.colorList.size(), model.vertexList.size());
        QVERIFY(model.faceCount > 1000);

        const shapecompare::Mesh surface = objectMesh(model);
        QString why;
        QVERIFY2(shapecompare::closedAndOriented(surface, why), qPrintable(why));

        cv::Vec3d trueLo, trueHi;
        modelBounds(scene, trueLo, trueHi);
        const double size = cv::norm(trueHi - trueLo, cv::NORM_INF);
        cv::Vec3d lo = cv::Vec3d::all(1e9), hi = cv::Vec3d::all(-1e9);
        for (const MyVector3D &v : model.vertexList)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], modelPoint(v)[k]);
                hi[k] = std::max(hi[k], modelPoint(v)[k]);
            }
        for (int k = 0; k < 3; ++k) {
            QVERIFY2(std::fabs(lo[k] - trueLo[k]) <= BoundsTolerance * size,
                     qPrintable(QStringLiteral("axis %1: low %2, true %3").arg(k).arg(lo[k]).arg(trueLo[k])));
            QVERIFY2(std::fabs(hi[k] - trueHi[k]) <= BoundsTolerance * size,
                     qPrintable(QStringLiteral("axis %1: high %2, true %3").arg(k).arg(hi[k]).arg(trueHi[k])));
        }
        const double volume = shapecompare::enclosedVolume(surface);
        const double trueVolume = synthscan::sceneVolume(scene);
        const shapecompare::Fit fit = shapecompare::bestFit(surface, scene, size / 100.0, 5.0);
        qDebug("bounds %.2f %.2f %.2f .. %.2f %.2f %.2f (true %.2f %.2f %.2f .. %.2f %.2f %.2f), volume %.0f (true %.0f), "
               "overlap %.3f at a turn of %.2f degrees",
               lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], trueLo[0], trueLo[1], trueLo[2], trueHi[0], trueHi[1],
               trueHi[2], volume, trueVolume, fit.iou, fit.turnDegrees);
        QVERIFY2(std::fabs(volume - trueVolume) <= VolumeTolerance * trueVolume,
                 qPrintable(QStringLiteral("volume %1, true %2").arg(volume).arg(trueVolume)));
        QVERIFY2(fit.iou >= overlap, qPrintable(QStringLiteral("overlap %1").arg(fit.iou)));
        QVERIFY2(!fixesTurn || std::fabs(fit.turnDegrees) <= TurnTolerance, qPrintable(QStringLiteral("turned %1").arg(fit.turnDegrees)));

        // Painted areas come back in their paint: the cylinders' sides and,
        // away from their edges, the box's faces.
        for (const synthscan::Cylinder &cyl : scene.cylinders) {
            QString what = QStringLiteral("cylinder side");
            QVERIFY2(colourMatches(model, cyl.sideBgr, what, [&](const cv::Vec3d &p) {
                const double r = std::hypot(p[0] - cyl.x, p[2] - cyl.z);
                const double up = p[1] - scene.turntableTop;
                return std::fabs(r - cyl.radius) < 1.5 && up > 0.2 * cyl.height && up < 0.8 * cyl.height;
            }), qPrintable(what));
        }
        if (!checkFaceColours)
            return;
        const synthscan::Box &box = scene.boxes.front();
        for (int face : {synthscan::FacePlusX, synthscan::FaceMinusX, synthscan::FacePlusZ, synthscan::FaceMinusZ,
                         synthscan::FaceTop}) {
            const synthscan::BoxFaceFrame f = synthscan::boxFaceFrame(box, scene.turntableTop, synthscan::BoxFace(face));
            QString what = QStringLiteral("box face %1").arg(face);
            QVERIFY2(colourMatches(model, box.faceBgr[face], what, [&](const cv::Vec3d &p) {
                const cv::Vec3d d = p - f.centre;
                return std::fabs(d.dot(f.normal)) < 1.5 && std::fabs(d.dot(f.axisU)) < 0.7 * f.halfU
                    && std::fabs(d.dot(f.axisV)) < 0.7 * f.halfV;
            }), qPrintable(what));
        }
    }

    // A capture on a busy machine: every picture later than its step by up
    // to 0.6 of a step, the whole turn begun a step before the first read,
    // and a picture of each camera left out. The angle file beside the
    // pictures places each view where its picture was taken: the model is
    // the box, not turned (placed at the nominal angles it would be turned
    // by a step and more, and the series would be short of two pictures).
    void viewsAreAtTheAnglesThePicturesWereTakenAt()
    {
        synthscan::Scene scene;
        scene.boxes.push_back(testBox());
        const synthscan::Rig rig = synthscan::Rig::builtIn();
        synthscan::ScanOptions options;
        options.scale = Scale;
        const int perCamera = options.picturesPerCamera;
        const double step = 360.0 / (2 * perCamera);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString();
        std::vector<recon::PictureAngle> angles;
        for (int camera = 0; camera < 2; ++camera) {
            const synthscan::CameraPictures pictures(rig, options, camera);
            int number = 0;
            for (int n = 0; n < perCamera; ++n) {
                if (n == (camera == 0 ? 20 : 10))
                    continue;
                const double late = 0.15 * ((n * 7 + camera * 3) % 5);
                const double angle = recon::pictureAngle(camera, n, 2 * perCamera, 0.0) + step * (1.0 + late);
                QVERIFY(synthscan::writePicture(pictures.at(scene, angle),
                                                synthscan::picturePath(folder, camera, number)));
                angles.push_back({camera, number++, std::fmod(angle, 360.0)});
            }
        }
        QVERIFY(recon::writePictureAngles(folder, angles));

        recon::BuiltinReconstruction layer;
        layer.setCaptureSetup(rig.captureSetup(GridCells));
        recon::SceneRecord record;
        int progress = 0;
        QCOMPARE(driverargs::runGeometry(layer, &progress, record, folder, 2 * perCamera, rig), 0);
        QCOMPARE(int(record.views.size()), 2 * perCamera - 2);
        QCOMPARE(driverargs::runMesh(layer, &progress, record, folder), 0);

        Simple_PLY model;
        QVERIFY2(loadPly(model, dir.filePath("model_color.ply")), qPrintable(model.errorText()));
        const shapecompare::Mesh surface = objectMesh(model);
        cv::Vec3d trueLo, trueHi;
        modelBounds(scene, trueLo, trueHi);
        const double size = cv::norm(trueHi - trueLo, cv::NORM_INF);
        const shapecompare::Fit fit = shapecompare::bestFit(surface, scene, size / 100.0, 5.0);
        qDebug("overlap %.3f at a turn of %.2f degrees", fit.iou, fit.turnDegrees);
        QVERIFY2(fit.iou >= ConvexOverlap, qPrintable(QStringLiteral("overlap %1").arg(fit.iou)));
        QVERIFY2(std::fabs(fit.turnDegrees) <= TurnTolerance, qPrintable(QStringLiteral("turned %1").arg(fit.turnDegrees)));
    }
};

QTEST_GUILESS_MAIN(TestReconstruction)
#include "tst_reconstruction.moc"
